#pragma once

// Parameters of the master mixer device.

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

  explicit FMasterMixerParameters(flip::Default& tag);

private:
  FParameter mVolume;
  FParameter mPan;
};

} // namespace vantrel::flip_model
