#include "vantrel/flip_model/FMasterMixerParameters.h"

#include "flip/Class.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::flip_model
{

namespace
{
const device_definitions::ParameterInfo* definition(const char* parameterId)
{
  return &device_definitions::deviceRegistry().parameterDefinition(devices::kMasterMixer, parameterId);
}
} // namespace

FMasterMixerParameters::FMasterMixerParameters()
    : mVolume(definition(devices::mixer::kVolume)), mPan(definition(devices::mixer::kPan))
{
}

FMasterMixerParameters::FMasterMixerParameters(flip::Default& tag)
    : mVolume(tag, definition(devices::mixer::kVolume)), mPan(tag, definition(devices::mixer::kPan))
{
}

void FMasterMixerParameters::declare()
{
  flip::Class<FMasterMixerParameters>::declare()
      .name("sorn.MasterMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FMasterMixerParameters::mVolume>("mVolume")
      .member<FParameter, &FMasterMixerParameters::mPan>("mPan");
}

} // namespace vantrel::flip_model
