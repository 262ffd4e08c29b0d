#include "vantrel/flip_model/FMasterMixerParameters.h"

#include "detail/RegisteredDefinition.h"
#include "flip/Class.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::flip_model
{

FMasterMixerParameters::FMasterMixerParameters()
    : mVolume(detail::registeredDefinition(devices::kMasterMixer, devices::mixer::kVolume)),
      mPan(detail::registeredDefinition(devices::kMasterMixer, devices::mixer::kPan))
{
}

FMasterMixerParameters::FMasterMixerParameters(flip::Default& tag)
    : mVolume(tag, detail::registeredDefinition(devices::kMasterMixer, devices::mixer::kVolume)),
      mPan(tag, detail::registeredDefinition(devices::kMasterMixer, devices::mixer::kPan))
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
