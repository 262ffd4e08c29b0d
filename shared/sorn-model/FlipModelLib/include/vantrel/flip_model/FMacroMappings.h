#pragma once

// The targets of one rack macro, in order.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FMacroMapping.h"

namespace vantrel::flip_model
{

class FMacroMappings : public flip::Object
{
public:
  static void declare();

  FMacroMappings() = default;

private:
  flip::Array<FMacroMapping> mMappings;
};

} // namespace vantrel::flip_model
