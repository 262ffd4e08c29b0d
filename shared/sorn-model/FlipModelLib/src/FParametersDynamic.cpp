#include "vantrel/flip_model/FParametersDynamic.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FParametersDynamic::FParametersDynamic(flip::Default&) {}

void FParametersDynamic::declare()
{
  flip::Class<FParametersDynamic>::declare()
      .name("sorn.ParametersDynamic")
      .inherit<FParametersBase>()
      .member<flip::String, &FParametersDynamic::mDeviceClassId>("mDeviceClassId")
      .member<flip::Map<FParameter>, &FParametersDynamic::mParameters>("mParameters");
}

} // namespace vantrel::flip_model
