// The channel EQ's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/channel_eq/ChannelEqModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForChannelEq()
{
  using flip_model::FSignalType;
  return DeviceDefinition(devices::kChannelEq, "Channel EQ", FSignalType::kAudio, FSignalType::kAudio,
                          DeviceDefinitionModel<devices::channel_eq::model::ChannelEq>().makeParameterDefinitions(),
                          {});
}

} // namespace vantrel::device_definitions
