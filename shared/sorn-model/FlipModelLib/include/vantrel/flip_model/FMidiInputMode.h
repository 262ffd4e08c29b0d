#pragma once

// Which MIDI inputs feed a track: automatic, or a fixed set of endpoints.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FBitset.h"

namespace vantrel::flip_model
{

class FMidiInputMode : public flip::Object
{
public:
  static void declare();

  explicit FMidiInputMode(flip::Default& tag);

private:
  flip::Bool mAutoMode;
  FBitset<128> mEndpoints;
};

} // namespace vantrel::flip_model
