#include "vantrel/flip_model/FVisualizerCount.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FVisualizerCount::declare()
{
  flip::Class<FVisualizerCount>::declare()
      .name("sorn.VisualizerCount")
      .member<flip::Int, &FVisualizerCount::mValue>("mValue");
}

} // namespace vantrel::flip_model
