#include "vantrel/flip_model/FMacroParameter.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMacroParameter::FMacroParameter(flip::Default& tag) : FParameter(tag) {}

void FMacroParameter::declare()
{
  flip::Class<FMacroParameter>::declare()
      .name("sorn.MacroParameter")
      .inherit<FParameter>()
      .member<FMacroMappings, &FMacroParameter::mMappings>("mMappings")
      .member<flip::String, &FMacroParameter::mCustomName>("mCustomName");
}

} // namespace vantrel::flip_model
