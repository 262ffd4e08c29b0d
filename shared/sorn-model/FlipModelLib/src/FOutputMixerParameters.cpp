#include "vantrel/flip_model/FOutputMixerParameters.h"

#include "detail/RegisteredDefinition.h"
#include "flip/Class.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::flip_model
{

FOutputMixerParameters::FOutputMixerParameters()
    : mVolume(detail::registeredDefinition(devices::kOutputMixer, devices::mixer::kVolume))
{
}

FOutputMixerParameters::FOutputMixerParameters(flip::Default& tag)
    : mVolume(tag, detail::registeredDefinition(devices::kOutputMixer, devices::mixer::kVolume))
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
