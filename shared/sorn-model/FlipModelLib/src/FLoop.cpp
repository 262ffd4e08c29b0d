#include "vantrel/flip_model/FLoop.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FLoop::FLoop(flip::Default&) {}

void FLoop::declare()
{
  flip::Class<FLoop>::declare()
      .name("sorn.Loop")
      .member<flip::Float, &FLoop::mStart>("mStart")
      .member<flip::Float, &FLoop::mEnd>("mEnd")
      .member<flip::Bool, &FLoop::mIsEnabled>("mIsEnabled");
}

} // namespace vantrel::flip_model
