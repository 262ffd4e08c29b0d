#include "vantrel/flip_model/FMidiInputMode.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMidiInputMode::FMidiInputMode(flip::Default&) {}

MidiInputMode FMidiInputMode::get() const
{
  if (mAutoMode)
    return AutoMidiInputMode{};
  return FixedMidiInputMode{mEndpoints.value()};
}

void FMidiInputMode::set(const MidiInputMode& mode)
{
  if (const auto* fixed = std::get_if<FixedMidiInputMode>(&mode))
  {
    mAutoMode = false;
    mEndpoints = fixed->mEndpoints;
    return;
  }
  mAutoMode = true;
  mEndpoints = std::bitset<128>();
}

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
