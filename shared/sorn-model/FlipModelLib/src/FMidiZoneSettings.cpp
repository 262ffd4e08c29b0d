#include "vantrel/flip_model/FMidiZoneSettings.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMidiZoneSettings::FMidiZoneSettings(flip::Default&) {}

void FMidiZoneSettings::declare()
{
  flip::Class<FMidiZoneSettings>::declare()
      .name("sorn.MidiZoneSettings")
      .inherit<FComponent>()
      .member<FCrossfadeZone, &FMidiZoneSettings::mKeySelector>("mKeySelector")
      .member<FCrossfadeZone, &FMidiZoneSettings::mVelocitySelector>("mVelocitySelector");
}

} // namespace vantrel::flip_model
