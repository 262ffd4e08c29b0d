#include "vantrel/flip_model/FSessionClip.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FSessionClip::FSessionClip(flip::Default& tag) : mClip(tag) {}

void FSessionClip::declare()
{
  flip::Class<FSessionClip>::declare()
      .name("sorn.SessionClip")
      .member<FClip, &FSessionClip::mClip>("mClip")
      .member<FClipEnvelopeList, &FSessionClip::mClipEnvelopes>("mClipEnvelopes");
}

} // namespace vantrel::flip_model
