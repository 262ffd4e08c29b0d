#pragma once

// Parameters of the master mixer device: volume and pan.
// The parameters always hold their definitions, fetched from the registry
// under the class id "masterMixer". Main thread only.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersStatic.h"

namespace vantrel::flip_model
{

class FMasterMixerParameters : public FParametersStatic
{
public:
  static void declare();

  // A new device's set: values at their definitions' defaults.
  FMasterMixerParameters();
  // For reading a document: empty parameters, with their definitions.
  explicit FMasterMixerParameters(flip::Default& tag);

  FParameter& volume() { return mVolume; }
  const FParameter& volume() const { return mVolume; }
  FParameter& pan() { return mPan; }
  const FParameter& pan() const { return mPan; }

private:
  FParameter mVolume;
  FParameter mPan;
};

} // namespace vantrel::flip_model
