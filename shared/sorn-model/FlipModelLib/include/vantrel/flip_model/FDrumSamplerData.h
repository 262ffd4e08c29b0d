#pragma once

// Per-device data of the drum sampler: its sample.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FDrumSamplerData : public FComponent
{
public:
  static void declare();

  FDrumSamplerData() = default;

private:
  FVisualizerCount mVisualizerCount;
  FUri mSampleUri;
};

} // namespace vantrel::flip_model
