// The limiter's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/limiter/LimiterModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForLimiter()
{
  using flip_model::FSignalType;
  return DeviceDefinition(devices::kLimiter, "Limiter", FSignalType::kAudio, FSignalType::kAudio,
                          DeviceDefinitionModel<devices::limiter::model::Limiter>().makeParameterDefinitions(), {});
}

} // namespace vantrel::device_definitions
