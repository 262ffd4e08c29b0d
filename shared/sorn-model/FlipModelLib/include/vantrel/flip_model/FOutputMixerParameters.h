#pragma once

// Parameters of the output mixer device.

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

  explicit FOutputMixerParameters(flip::Default& tag);

private:
  FParameter mVolume;
};

} // namespace vantrel::flip_model
