#pragma once

// Level meter part of a device or recorder.

#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"

namespace vantrel::flip_model
{

class FAudioMeter : public FComponent
{
public:
  static void declare();

  FAudioMeter() = default;

private:
  flip::Int mNumSamplesPerPeak;
};

} // namespace vantrel::flip_model
