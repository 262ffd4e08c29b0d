#include "vantrel/flip_model/FClipRegion.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FClipRegion::FClipRegion(flip::Default& tag) : mLoop(tag) {}

void FClipRegion::declare()
{
  flip::Class<FClipRegion>::declare()
      .name("sorn.ClipRegion")
      .member<flip::Float, &FClipRegion::mStart>("mStart")
      .member<flip::Float, &FClipRegion::mEnd>("mEnd")
      .member<FLoop, &FClipRegion::mLoop>("mLoop");
}

} // namespace vantrel::flip_model
