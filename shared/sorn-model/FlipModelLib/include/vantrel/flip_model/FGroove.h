#pragma once

// A groove: the event times it pulls notes towards.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/BeatsStreamOps.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/time/TimeUnits.h"

namespace vantrel::flip_model
{

class FGroove : public flip::Object
{
public:
  static void declare();

  explicit FGroove(flip::Default& tag);

private:
  flip::String mName;
  flip::Enum<GrooveBase> mBase;
  flip::Float mLoopStart;
  flip::Float mLoopEnd;
  flip::Vector<time::Beats> mEventTimes;
};

} // namespace vantrel::flip_model
