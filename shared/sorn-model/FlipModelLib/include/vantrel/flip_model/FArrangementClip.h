#pragma once

// A clip placed in a track's timeline.

#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FClip.h"

namespace vantrel::flip_model
{

class FArrangementClip : public flip::Object
{
public:
  static void declare();

  explicit FArrangementClip(flip::Default& tag);

private:
  flip::Float mStartTime;
  flip::Float mDuration;
  FClip mClip;
};

} // namespace vantrel::flip_model
