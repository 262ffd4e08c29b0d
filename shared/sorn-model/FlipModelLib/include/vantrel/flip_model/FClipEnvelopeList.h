#pragma once

// The parameter envelopes of a session clip.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FClipEnvelope.h"

namespace vantrel::flip_model
{

class FClipEnvelopeList : public flip::Object
{
public:
  static void declare();

  FClipEnvelopeList() = default;

private:
  flip::Array<FClipEnvelope> mClipEnvelopes;
};

} // namespace vantrel::flip_model
