// The noise distortion's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/kesmar2/Kesmar2Model.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForKesmar()
{
  auto parameters = DeviceDefinitionModel<devices::kesmar2::model::Kesmar2>().makeParameterDefinitions();
  return DeviceDefinition(devices::kKesmar, "Kesmar", flip_model::FSignalType::kAudio, flip_model::FSignalType::kAudio,
                          std::move(parameters), {});
}

} // namespace vantrel::device_definitions
