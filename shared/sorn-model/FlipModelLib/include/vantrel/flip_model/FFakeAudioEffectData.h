#pragma once

// Per-device data of the test audio effect: the count of open visualisers
// and, outside the document, the last visualisation record the engine
// published.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/devices/fake/audio_effect/FakeAudioEffectVisualization.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FFakeAudioEffectData : public FComponent
{
public:
  using OptionalVisualizationData = estd::optional<devices::fake::audio_effect::VisualizationData>;

  static void declare();

  FFakeAudioEffectData() = default;
  explicit FFakeAudioEffectData(flip::Default& tag);

  FVisualizerCount& visualizerCount() { return mVisualizerCount; }
  const FVisualizerCount& visualizerCount() const { return mVisualizerCount; }

  OptionalVisualizationData visualizationData() const { return mVisualizationData.value(); }
  EngineProperty<OptionalVisualizationData>& visualizationDataRef() { return mVisualizationData; }

private:
  FVisualizerCount mVisualizerCount;
  EngineProperty<OptionalVisualizationData> mVisualizationData;
};

} // namespace vantrel::flip_model
