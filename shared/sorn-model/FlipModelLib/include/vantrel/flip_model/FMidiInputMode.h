#pragma once

// Which MIDI inputs feed a track: automatic, or a fixed set of endpoints.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FBitset.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FMidiInputMode : public flip::Object, public IValidatable
{
public:
  static void declare();

  explicit FMidiInputMode(flip::Default& tag);

  // The endpoint set has the size of 128 flags: a peer or a stored document
  // may send other bytes, which read as the empty set.
  void validate() const override;

private:
  flip::Bool mAutoMode;
  FBitset<128> mEndpoints;
};

} // namespace vantrel::flip_model
