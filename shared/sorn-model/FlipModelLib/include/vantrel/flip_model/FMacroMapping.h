#pragma once

// One target of a rack macro: a parameter of a device and a range.

#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FParameter.h"

namespace vantrel::flip_model
{

class FMacroMapping : public flip::Object
{
public:
  static void declare();

  explicit FMacroMapping(flip::Default& tag);

private:
  flip::ObjectRef<FDevice> mpTargetDevice;
  flip::ObjectRef<FParameter> mpTargetParameter;
  flip::Float mRangeMin;
  flip::Float mRangeMax;
};

} // namespace vantrel::flip_model
