#pragma once

// Per-device data of the melodic sampler: its sample.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FUri.h"

namespace vantrel::flip_model
{

class FMelodicSamplerData : public FComponent
{
public:
  static void declare();

  FMelodicSamplerData() = default;

private:
  FUri mSampleUri;
};

} // namespace vantrel::flip_model
