#pragma once

// Parameters of a track, return or audio rack-chain mixer device: volume,
// pan, solo and speaker on, defined by the class of the device that holds the
// set. Solo's manual value is out of undo: switching solo is never an undo
// step. Main thread only.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersStatic.h"

#include <string>

namespace vantrel::flip_model
{

class FAudioMixerParameters : public FParametersStatic
{
public:
  static void declare();

  // The four parameters from the registry's definitions of `deviceClassId`.
  explicit FAudioMixerParameters(const std::string& deviceClassId);
  // For reading a document: the parameters ask the set for their definitions.
  explicit FAudioMixerParameters(flip::Default& tag);

  FParameter& volume() { return mVolume; }
  const FParameter& volume() const { return mVolume; }
  FParameter& pan() { return mPan; }
  const FParameter& pan() const { return mPan; }
  FParameter& solo() { return mSolo; }
  const FParameter& solo() const { return mSolo; }
  FParameter& speakerOn() { return mSpeakerOn; }
  const FParameter& speakerOn() const { return mSpeakerOn; }

  // The registry's definition for the class id of the enclosing device (none
  // is a failed assertion) and the parameter's id.
  const device_definitions::ParameterInfo* getParameterInfo(const FParameter& parameter) const override;
  // The definition of the member's own id ("volume" for `volume()` and so
  // on) for the enclosing device's class; null outside a device and for an
  // unknown class.
  const device_definitions::ParameterInfo* findParameterInfo(const FParameter& parameter) const override;

private:
  FParameter mVolume;
  FParameter mPan;
  FParameter mSolo;
  FParameter mSpeakerOn;
};

} // namespace vantrel::flip_model
