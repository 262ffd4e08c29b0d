#include "vantrel/flip_model/FClipSlot.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FClipSlot::FClipSlot(flip::Default&) {}

void FClipSlot::declare()
{
  flip::Class<FClipSlot>::declare()
      .name("sorn.ClipSlot")
      .member<flip::Optional<FSessionClip>, &FClipSlot::mClip>("mClip")
      .member<flip::Bool, &FClipSlot::mHasStop>("mHasStop");
}

} // namespace vantrel::flip_model
