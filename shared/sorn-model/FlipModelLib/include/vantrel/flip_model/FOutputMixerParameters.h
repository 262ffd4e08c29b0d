#pragma once

// Parameters of the output mixer device: its volume.
// The parameters always hold their definitions, fetched from the registry
// under the class id "outputMixer". Main thread only.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersStatic.h"

namespace vantrel::flip_model
{

class FOutputMixerParameters : public FParametersStatic
{
public:
  static void declare();

  // A new device's set: values at their definitions' defaults.
  FOutputMixerParameters();
  // For reading a document: empty parameters, with their definitions.
  explicit FOutputMixerParameters(flip::Default& tag);

  FParameter& volume() { return mVolume; }
  const FParameter& volume() const { return mVolume; }

private:
  FParameter mVolume;
};

} // namespace vantrel::flip_model
