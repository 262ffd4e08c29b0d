#include "vantrel/flip_model/FVisualizerCount.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

FVisualizerCount::FVisualizerCount()
{
  disable_in_undo();
}

void FVisualizerCount::inc()
{
  mValue = mValue.value() + 1;
}

void FVisualizerCount::dec()
{
  // With a hook that lets the requirement go on, the count goes below 0 and
  // validation reports it.
  VANTREL_MODEL_REQUIRE(mValue.value() > 0);
  mValue = mValue.value() - 1;
}

void FVisualizerCount::validate() const
{
  VANTREL_VALIDATE(mValue.value() >= 0);
}

void FVisualizerCount::declare()
{
  flip::Class<FVisualizerCount>::declare()
      .name("sorn.VisualizerCount")
      .member<flip::Int, &FVisualizerCount::mValue>("mValue");
}

} // namespace vantrel::flip_model
