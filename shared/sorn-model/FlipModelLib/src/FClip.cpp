#include "vantrel/flip_model/FClip.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FClip::FClip(flip::Default& tag) : mLabel(tag, true), mClipRegion(tag) {}

void FClip::declare()
{
  flip::Class<FClip>::declare()
      .name("sorn.Clip")
      .member<FLabel, &FClip::mLabel>("mLabel")
      .member<FClipRegion, &FClip::mClipRegion>("mClipRegion")
      .member<flip::Variant<FClipContent>, &FClip::mContent>("mContent")
      .member<flip::ObjectRef<FGroove>, &FClip::mpGroove>("mpGroove")
      .member<flip::Bool, &FClip::mIsEnabled>("mIsEnabled");
}

} // namespace vantrel::flip_model
