#pragma once

// The automation curve of one parameter.

#include "flip/Class.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FBreakpoint.h"
#include "vantrel/flip_model/FParameter.h"

namespace vantrel::flip_model
{

class FAutomation : public flip::Object
{
public:
  static void declare();

  explicit FAutomation(flip::Default& tag);

private:
  flip::ObjectRef<FParameter> mpParameter;
  flip::Vector<FBreakpoint> mBreakpoints;
};

} // namespace vantrel::flip_model
