// The phaser-flanger's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/phaser/PhaserModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForPhaser()
{
  using flip_model::FSignalType;
  return DeviceDefinition(devices::kPhaser, "Phaser-Flanger", FSignalType::kAudio, FSignalType::kAudio,
                          DeviceDefinitionModel<devices::phaser::model::Phaser>().makeParameterDefinitions(), {});
}

} // namespace vantrel::device_definitions
