#pragma once

// A clip in a clip slot, with its parameter envelopes.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FClip.h"
#include "vantrel/flip_model/FClipEnvelopeList.h"

namespace vantrel::flip_model
{

class FSessionClip : public flip::Object
{
public:
  static void declare();

  explicit FSessionClip(flip::Default& tag);

private:
  FClip mClip;
  FClipEnvelopeList mClipEnvelopes;
};

} // namespace vantrel::flip_model
