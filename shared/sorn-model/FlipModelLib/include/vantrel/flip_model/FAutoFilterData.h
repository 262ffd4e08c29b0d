#pragma once

// Per-device data of the auto filter.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FAutoFilterData : public FComponent
{
public:
  static void declare();

  FAutoFilterData() = default;

private:
  FVisualizerCount mVisualizerCount;
};

} // namespace vantrel::flip_model
