#pragma once

// Parameters of a rack device: on/off and the eight macros.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FMacroParameter.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersStatic.h"

namespace vantrel::flip_model
{

class FRackParameters : public FParametersStatic
{
public:
  static void declare();

  explicit FRackParameters(flip::Default& tag);

private:
  FParameter mEnabled;
  FMacroParameter mMacros[8];
};

} // namespace vantrel::flip_model
