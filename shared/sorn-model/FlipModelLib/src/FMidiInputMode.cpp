#include "vantrel/flip_model/FMidiInputMode.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMidiInputMode::FMidiInputMode(flip::Default&) {}

void FMidiInputMode::validate() const
{
  VANTREL_VALIDATE(mEndpoints.size() == blobSize<128>);
}

void FMidiInputMode::declare()
{
  flip::Class<FMidiInputMode>::declare()
      .name("sorn.MidiInputMode")
      .member<flip::Bool, &FMidiInputMode::mAutoMode>("mAutoMode")
      .member<FBitset<128>, &FMidiInputMode::mEndpoints>("mEndpoints");
}

} // namespace vantrel::flip_model
