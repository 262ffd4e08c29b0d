#include "vantrel/flip_model/FClipEnvelopeList.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FClipEnvelopeList::declare()
{
  flip::Class<FClipEnvelopeList>::declare()
      .name("sorn.ClipEnvelopeList")
      .member<flip::Array<FClipEnvelope>, &FClipEnvelopeList::mClipEnvelopes>("mClipEnvelopes");
}

} // namespace vantrel::flip_model
