#pragma once

// The registry's parameter definition that a set built for a new device gives
// its member parameter; an unknown class or id fails the registry's model
// requirement.

#include "vantrel/device_definitions/DeviceDefinition.h"

#include <string>

namespace vantrel::flip_model::detail
{

inline const device_definitions::ParameterInfo* registeredDefinition(const std::string& deviceClassId,
                                                                     const std::string& parameterId)
{
  return &device_definitions::deviceRegistry().parameterDefinition(deviceClassId, parameterId);
}

} // namespace vantrel::flip_model::detail
