// The bit-reduction device's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/brakel2/Brakel2Model.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForBrakel2()
{
  using flip_model::FSignalType;
  return DeviceDefinition(devices::kBrakel2, "Brakel", FSignalType::kAudio, FSignalType::kAudio,
                          DeviceDefinitionModel<devices::brakel2::model::Brakel2>().makeParameterDefinitions(), {});
}

} // namespace vantrel::device_definitions
