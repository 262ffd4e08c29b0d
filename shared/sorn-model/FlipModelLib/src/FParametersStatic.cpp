#include "vantrel/flip_model/FParametersStatic.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FParametersStatic::~FParametersStatic() = default;

void FParametersStatic::declare()
{
  flip::Class<FParametersStatic>::declare().name("sorn.ParametersStatic").inherit<FParametersBase>();
}

} // namespace vantrel::flip_model
