#include "vantrel/flip_model/FMidiZoneSettings.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMidiZoneSettings::FMidiZoneSettings()
    : mKeySelector(kMinKeyIndex, kMinKeyIndex, kMaxKeyIndex, kMaxKeyIndex),
      mVelocitySelector(kMinNoteOnVelocity, kMinNoteOnVelocity, kMaxVelocity, kMaxVelocity)
{
}

FMidiZoneSettings::FMidiZoneSettings(flip::Default&) {}

void FMidiZoneSettings::validate() const
{
  VANTREL_VALIDATE(mKeySelector.min() >= kMinKeyIndex);
  VANTREL_VALIDATE(mKeySelector.max() <= kMaxKeyIndex);
  VANTREL_VALIDATE(mVelocitySelector.min() >= kMinNoteOnVelocity);
  VANTREL_VALIDATE(mVelocitySelector.max() <= kMaxVelocity);
}

void FMidiZoneSettings::declare()
{
  flip::Class<FMidiZoneSettings>::declare()
      .name("sorn.MidiZoneSettings")
      .inherit<FComponent>()
      .member<FCrossfadeZone, &FMidiZoneSettings::mKeySelector>("mKeySelector")
      .member<FCrossfadeZone, &FMidiZoneSettings::mVelocitySelector>("mVelocitySelector");
}

} // namespace vantrel::flip_model
