// The melodic sampler's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/melodic_sampler/MelodicSamplerModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForMelodicSampler()
{
  auto parameters = DeviceDefinitionModel<devices::melodic_sampler::model::MelodicSampler>().makeParameterDefinitions();
  return DeviceDefinition(devices::kMelodicSampler, "Melodic Sampler", flip_model::FSignalType::kMidi,
                          flip_model::FSignalType::kAudio, std::move(parameters),
                          {CustomDeviceComponentType::kMelodicSamplerData});
}

} // namespace vantrel::device_definitions
