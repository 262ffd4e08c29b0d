#include "vantrel/flip_model/FOutputMixerParameters.h"

#include "flip/Class.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::flip_model
{

namespace
{
const device_definitions::ParameterInfo* definition(const char* parameterId)
{
  return &device_definitions::deviceRegistry().parameterDefinition(devices::kOutputMixer, parameterId);
}
} // namespace

FOutputMixerParameters::FOutputMixerParameters() : mVolume(definition(devices::mixer::kVolume)) {}

FOutputMixerParameters::FOutputMixerParameters(flip::Default& tag) : mVolume(tag, definition(devices::mixer::kVolume))
{
}

void FOutputMixerParameters::declare()
{
  flip::Class<FOutputMixerParameters>::declare()
      .name("sorn.OutputMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FOutputMixerParameters::mVolume>("mVolume");
}

} // namespace vantrel::flip_model
