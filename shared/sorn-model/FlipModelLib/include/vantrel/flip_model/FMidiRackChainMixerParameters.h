#pragma once

// Parameters of the mixer of a MIDI rack chain.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersStatic.h"

namespace vantrel::flip_model
{

class FMidiRackChainMixerParameters : public FParametersStatic
{
public:
  static void declare();

  explicit FMidiRackChainMixerParameters(flip::Default& tag);

private:
  FParameter mSolo;
  FParameter mSpeakerOn;
};

} // namespace vantrel::flip_model
