#pragma once

// A cell of the session grid: a clip or nothing.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "flip/Optional.h"
#include "vantrel/flip_model/FSessionClip.h"

namespace vantrel::flip_model
{

class FClipSlot : public flip::Object
{
public:
  static void declare();

  explicit FClipSlot(flip::Default& tag);

private:
  flip::Optional<FSessionClip> mClip;
  flip::Bool mHasStop;
};

} // namespace vantrel::flip_model
