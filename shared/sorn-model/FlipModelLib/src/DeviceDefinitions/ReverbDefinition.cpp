// The reverb's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/reverb/ReverbModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForReverb()
{
  using flip_model::FSignalType;
  return DeviceDefinition(devices::kReverb, "Reverb", FSignalType::kAudio, FSignalType::kAudio,
                          DeviceDefinitionModel<devices::reverb::model::Reverb>().makeParameterDefinitions(), {});
}

} // namespace vantrel::device_definitions
