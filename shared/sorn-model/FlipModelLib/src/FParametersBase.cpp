#include "vantrel/flip_model/FParametersBase.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FParametersBase::~FParametersBase() = default;

void FParametersBase::declare()
{
  flip::Class<FParametersBase>::declare().name("sorn.ParametersBase").inherit<FComponent>();
}

} // namespace vantrel::flip_model
