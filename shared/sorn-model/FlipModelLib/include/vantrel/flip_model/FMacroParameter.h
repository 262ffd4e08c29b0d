#pragma once

// A rack macro: a parameter that drives the parameters it is mapped to.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FMacroMappings.h"
#include "vantrel/flip_model/FParameter.h"

namespace vantrel::flip_model
{

class FMacroParameter : public FParameter
{
public:
  static void declare();

  explicit FMacroParameter(flip::Default& tag);

private:
  FMacroMappings mMappings;
  flip::String mCustomName;
};

} // namespace vantrel::flip_model
