#pragma once

// Parameters of a track or chain mixer device.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersStatic.h"

namespace vantrel::flip_model
{

class FAudioMixerParameters : public FParametersStatic
{
public:
  static void declare();

  explicit FAudioMixerParameters(flip::Default& tag);

private:
  FParameter mVolume;
  FParameter mPan;
  FParameter mSolo;
  FParameter mSpeakerOn;
};

} // namespace vantrel::flip_model
