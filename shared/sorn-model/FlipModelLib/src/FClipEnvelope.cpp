#include "vantrel/flip_model/FClipEnvelope.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FClipEnvelope::FClipEnvelope(flip::Default& tag) : mAutomation(tag) {}

void FClipEnvelope::declare()
{
  flip::Class<FClipEnvelope>::declare()
      .name("sorn.ClipEnvelope")
      .member<FAutomation, &FClipEnvelope::mAutomation>("mAutomation")
      .member<flip::Optional<FClipRegion>, &FClipEnvelope::mUnlinkedClipRegion>("mUnlinkedClipRegion");
}

} // namespace vantrel::flip_model
