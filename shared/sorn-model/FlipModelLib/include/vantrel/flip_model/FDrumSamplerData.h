#pragma once

// Per-device data of the drum sampler (one drum cell): the sample it plays,
// the count of open visualisers and, outside the document, the last
// visualisation record the engine published.

#include "flip/Object.h"
#include "vantrel/devices/drum_sampler/DrumSamplerVisualization.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/flip_model/FVisualizerCount.h"
#include "vantrel/network/Uri.h"

namespace vantrel::flip_model
{

class FDrumSamplerData : public FComponent
{
public:
  using OptionalVisualizationData = estd::optional<devices::drum_sampler::VisualizationData>;

  static void declare();

  FDrumSamplerData() = default;

  FVisualizerCount& visualizerCount() { return mVisualizerCount; }
  const FVisualizerCount& visualizerCount() const { return mVisualizerCount; }

  // Empty for no sample. Model requirement: a given URI is not empty.
  void setSampleUri(const estd::optional<network::uri>& oUri);
  estd::optional<network::uri> sampleUri() const;
  FUri& sampleUriRef() { return mSampleUri; }
  const FUri& sampleUriRef() const { return mSampleUri; }

  OptionalVisualizationData visualizationData() const { return mVisualizationData.value(); }
  EngineProperty<OptionalVisualizationData>& visualizationDataRef() { return mVisualizationData; }

private:
  FVisualizerCount mVisualizerCount;
  FUri mSampleUri;
  EngineProperty<OptionalVisualizationData> mVisualizationData;
};

} // namespace vantrel::flip_model
