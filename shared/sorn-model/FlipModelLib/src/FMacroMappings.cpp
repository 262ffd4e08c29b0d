#include "vantrel/flip_model/FMacroMappings.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FMacroMappings::declare()
{
  flip::Class<FMacroMappings>::declare()
      .name("sorn.MacroMappings")
      .member<flip::Array<FMacroMapping>, &FMacroMappings::mMappings>("mMappings");
}

} // namespace vantrel::flip_model
