#pragma once

// The arpeggiator of a MIDI track.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Enums.h"

namespace vantrel::flip_model
{

class FArpeggiator : public flip::Object
{
public:
  static void declare();

  explicit FArpeggiator(flip::Default& tag);

private:
  flip::Bool mIsEnabled;
  flip::Enum<ArpeggiatorRate> mRate;
  flip::Enum<ArpeggiatorStyle> mStyle;
};

} // namespace vantrel::flip_model
