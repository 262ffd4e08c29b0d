#pragma once

// Per-device data of the wavetable synthesizer: the sprites (wavetables) its
// two oscillators play, as URIs of sprite resources; its modulation matrix,
// one row of amounts per modulated target keyed by the target's id; the count
// of open visualisers; and, outside the document, the last visualisation
// record the engine published.
//
// The matrix keeps these invariants, which `setModulationAmounts` maintains
// and validation checks: every key is a valid target id, at most one row per
// key, no row with every amount zero (a target without modulation has no
// row), and every amount within `modulationAmountRange`.
//
// Main thread only; changes inside a transaction.

#include "flip/Class.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "vantrel/devices/wavetable/ModulationSource.h"
#include "vantrel/devices/wavetable/WavetableVisualization.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FModulationAmounts.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/flip_model/FVisualizerCount.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/network/Uri.h"

#include <string>
#include <unordered_set>
#include <utility>

namespace vantrel::flip_model
{

class FWavetableSynthData : public FComponent, public IValidatable
{
public:
  using OptionalVisualizationData = estd::optional<devices::wavetable::RealtimeVisualizationData>;

  static void declare();

  // For code that creates the part: both sprites the catalogue's default sprite.
  FWavetableSynthData();
  // For the document framework, which applies the stored values next: no sprites.
  explicit FWavetableSynthData(flip::Default& tag);

  FVisualizerCount& visualizerCount() { return mVisualizerCount; }
  const FVisualizerCount& visualizerCount() const { return mVisualizerCount; }

  OptionalVisualizationData visualizationData() const { return mVisualizationData.value(); }
  EngineProperty<OptionalVisualizationData>& visualizationDataRef() { return mVisualizationData; }

  // Empty for no sprite. Model requirement: a given URI is not empty.
  void setSpriteUri1(const estd::optional<network::uri>& oUri);
  void setSpriteUri2(const estd::optional<network::uri>& oUri);
  estd::optional<network::uri> spriteUri1() const;
  estd::optional<network::uri> spriteUri2() const;
  FUri& spriteUri1Ref() { return mSpriteUri1; }
  const FUri& spriteUri1Ref() const { return mSpriteUri1; }
  FUri& spriteUri2Ref() { return mSpriteUri2; }
  const FUri& spriteUri2Ref() const { return mSpriteUri2; }

  // Stores the target's row as a new row object (replacing any row there, even
  // an equal one), or removes it when every amount is zero. Model
  // requirements: a valid target; each amount within its range (NaN is not).
  void setModulationAmounts(const std::string& targetId, const FModulationAmounts::Values& amounts);
  void clearModulationMatrix();
  const flip::Map<FModulationAmounts>& modulationMatrixRef() const { return mModulationMatrix; }
  // Writes past the rules of setModulationAmounts: the caller keeps the invariants.
  flip::Map<FModulationAmounts>& modulationMatrix_MUTABLE() { return mModulationMatrix; }

  void validate() const override;

private:
  FVisualizerCount mVisualizerCount;
  FUri mSpriteUri1;
  FUri mSpriteUri2;
  flip::Map<FModulationAmounts> mModulationMatrix;
  EngineProperty<OptionalVisualizationData> mVisualizationData;
};

// The ids of the 52 properties of the wavetable synthesizer that can be
// modulated, built once; safe to call from any thread.
const std::unordered_set<std::string>& validWavetableModulationTargetIds();

// Exact, case-sensitive membership in validWavetableModulationTargetIds().
bool isValidWavetableModulationTarget(const std::string& targetId);

// The closed range (lowest, highest) of one amount: ±0.1 for the note number
// on the two filter frequencies, ±1 for every other source and target.
std::pair<double, double> modulationAmountRange(const std::string& targetId,
                                                devices::wavetable::ModulationSource source);

} // namespace vantrel::flip_model
