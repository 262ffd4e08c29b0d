#pragma once

// How many visualisers of a device are open.

#include "flip/Int.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FVisualizerCount : public flip::Object
{
public:
  static void declare();

  FVisualizerCount() = default;

private:
  flip::Int mValue;
};

} // namespace vantrel::flip_model
