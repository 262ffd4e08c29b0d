#include "vantrel/flip_model/FGroove.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FGroove::FGroove(flip::Default&) {}

void FGroove::declare()
{
  flip::Class<FGroove>::declare()
      .name("sorn.Groove")
      .member<flip::String, &FGroove::mName>("mName")
      .member<flip::Enum<GrooveBase>, &FGroove::mBase>("mBase")
      .member<flip::Float, &FGroove::mLoopStart>("mLoopStart")
      .member<flip::Float, &FGroove::mLoopEnd>("mLoopEnd")
      .member<flip::Vector<time::Beats>, &FGroove::mEventTimes>("mEventTimes");
}

} // namespace vantrel::flip_model
