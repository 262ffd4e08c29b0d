#include "vantrel/flip_model/FRackParameters.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FRackParameters::FRackParameters(flip::Default& tag)
    : mEnabled(tag), mMacros{FMacroParameter(tag), FMacroParameter(tag), FMacroParameter(tag), FMacroParameter(tag),
                             FMacroParameter(tag), FMacroParameter(tag), FMacroParameter(tag), FMacroParameter(tag)}
{
}

void FRackParameters::declare()
{
  flip::Class<FRackParameters>::declare()
      .name("sorn.RackParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FRackParameters::mEnabled>("mEnabled")
      .member<FMacroParameter[8], &FRackParameters::mMacros>("mMacros");
}

} // namespace vantrel::flip_model
