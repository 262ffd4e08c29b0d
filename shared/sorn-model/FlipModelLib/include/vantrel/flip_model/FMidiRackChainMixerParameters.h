#pragma once

// Parameters of the mixer of a MIDI rack chain: solo and speaker on. Solo's
// manual value is out of undo: switching solo is never an undo step.
// The parameters always hold their definitions, fetched from the registry
// under the class id "midiRackChainMixer". Main thread only.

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

  // A new device's set: values at their definitions' defaults.
  FMidiRackChainMixerParameters();
  // For reading a document: empty parameters, with their definitions.
  explicit FMidiRackChainMixerParameters(flip::Default& tag);

  FParameter& solo() { return mSolo; }
  const FParameter& solo() const { return mSolo; }
  FParameter& speakerOn() { return mSpeakerOn; }
  const FParameter& speakerOn() const { return mSpeakerOn; }

private:
  FParameter mSolo;
  FParameter mSpeakerOn;
};

} // namespace vantrel::flip_model
