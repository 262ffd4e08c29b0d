#pragma once

// Per-device data of the test instrument: the count of open visualisers, a
// test string that its engine layer hands to the device and, outside the
// document, the last visualisation record the engine published.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/devices/fake/instrument/FakeInstrumentVisualization.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FVisualizerCount.h"

#include <string>

namespace vantrel::flip_model
{

class FFakeInstrumentData : public FComponent
{
public:
  using OptionalVisualizationData = estd::optional<devices::fake::instrument::VisualizationData>;

  static void declare();

  FFakeInstrumentData() = default;
  explicit FFakeInstrumentData(flip::Default& tag);

  FVisualizerCount& visualizerCount() { return mVisualizerCount; }
  const FVisualizerCount& visualizerCount() const { return mVisualizerCount; }

  // Model requirement: not the exact text "invalid".
  void setBlobB(const std::string& blobB);
  std::string blobB() const { return mBlobB; }
  flip::String& blobBRef() { return mBlobB; }
  const flip::String& blobBRef() const { return mBlobB; }

  OptionalVisualizationData visualizationData() const { return mVisualizationData.value(); }
  EngineProperty<OptionalVisualizationData>& visualizationDataRef() { return mVisualizationData; }

private:
  FVisualizerCount mVisualizerCount;
  flip::String mBlobB;
  EngineProperty<OptionalVisualizationData> mVisualizationData;
};

} // namespace vantrel::flip_model
