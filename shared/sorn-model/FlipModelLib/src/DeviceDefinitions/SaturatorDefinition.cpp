// The saturator's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/saturator/SaturatorModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForSaturator()
{
  using flip_model::FSignalType;
  return DeviceDefinition(devices::kSaturator, "Saturator", FSignalType::kAudio, FSignalType::kAudio,
                          DeviceDefinitionModel<devices::saturator::model::Saturator>().makeParameterDefinitions(),
                          {});
}

} // namespace vantrel::device_definitions
