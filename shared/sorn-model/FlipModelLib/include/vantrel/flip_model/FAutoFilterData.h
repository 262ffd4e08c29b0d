#pragma once

// Per-device data of the auto filter: the count of open visualisers and,
// outside the document, the last visualisation record the engine published
// (empty until then; written on the main thread by the engine's reader).

#include "flip/Object.h"
#include "vantrel/devices/auto_filter2/AutoFilter2Visualization.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FAutoFilterData : public FComponent
{
public:
  using OptionalVisualizationData = estd::optional<devices::auto_filter2::VisualizationData>;

  static void declare();

  FAutoFilterData() = default;

  FVisualizerCount& visualizerCount() { return mVisualizerCount; }
  const FVisualizerCount& visualizerCount() const { return mVisualizerCount; }

  OptionalVisualizationData visualizationData() const { return mVisualizationData.value(); }
  EngineProperty<OptionalVisualizationData>& visualizationDataRef() { return mVisualizationData; }

private:
  FVisualizerCount mVisualizerCount;
  EngineProperty<OptionalVisualizationData> mVisualizationData;
};

} // namespace vantrel::flip_model
