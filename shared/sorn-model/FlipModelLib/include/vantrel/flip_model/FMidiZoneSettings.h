#pragma once

// Key and velocity zones of an instrument rack chain.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FCrossfadeZone.h"

namespace vantrel::flip_model
{

class FMidiZoneSettings : public FComponent
{
public:
  static void declare();

  explicit FMidiZoneSettings(flip::Default& tag);

private:
  FCrossfadeZone mKeySelector;
  FCrossfadeZone mVelocitySelector;
};

} // namespace vantrel::flip_model
