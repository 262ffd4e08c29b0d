#include "vantrel/flip_model/FMacroMapping.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMacroMapping::FMacroMapping(flip::Default&) {}

void FMacroMapping::declare()
{
  flip::Class<FMacroMapping>::declare()
      .name("sorn.MacroMapping")
      .member<flip::ObjectRef<FDevice>, &FMacroMapping::mpTargetDevice>("mpTargetDevice")
      .member<flip::ObjectRef<FParameter>, &FMacroMapping::mpTargetParameter>("mpTargetParameter")
      .member<flip::Float, &FMacroMapping::mRangeMin>("mRangeMin")
      .member<flip::Float, &FMacroMapping::mRangeMax>("mRangeMax");
}

} // namespace vantrel::flip_model
