#pragma once

// Key and velocity zones of an instrument or MIDI rack chain. Validation
// checks the outer bounds; each zone checks its own order.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FCrossfadeZone.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FMidiZoneSettings : public FComponent, public IValidatable
{
public:
  static constexpr int kMinKeyIndex = 0;
  static constexpr int kMaxKeyIndex = 127;
  // A velocity zone never starts at 0: that velocity is a note-off.
  static constexpr int kMinNoteOnVelocity = 1;
  static constexpr int kMaxVelocity = 127;

  static void declare();

  // Every key and every note-on velocity, without fades.
  FMidiZoneSettings();
  // Every value 0, for a document read to fill in.
  explicit FMidiZoneSettings(flip::Default& tag);

  FCrossfadeZone& keySelector() { return mKeySelector; }
  const FCrossfadeZone& keySelector() const { return mKeySelector; }
  FCrossfadeZone& velocitySelector() { return mVelocitySelector; }
  const FCrossfadeZone& velocitySelector() const { return mVelocitySelector; }

  void validate() const override;

private:
  FCrossfadeZone mKeySelector;
  FCrossfadeZone mVelocitySelector;
};

} // namespace vantrel::flip_model
