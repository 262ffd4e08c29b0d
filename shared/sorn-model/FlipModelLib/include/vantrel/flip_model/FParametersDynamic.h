#pragma once

// Parameters of a device kept by parameter id.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersBase.h"

namespace vantrel::flip_model
{

class FParametersDynamic : public FParametersBase
{
public:
  static void declare();

  explicit FParametersDynamic(flip::Default& tag);

private:
  flip::String mDeviceClassId;
  flip::Map<FParameter> mParameters;
};

} // namespace vantrel::flip_model
