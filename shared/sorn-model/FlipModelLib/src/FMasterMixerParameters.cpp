#include "vantrel/flip_model/FMasterMixerParameters.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMasterMixerParameters::FMasterMixerParameters(flip::Default& tag) : mVolume(tag), mPan(tag) {}

void FMasterMixerParameters::declare()
{
  flip::Class<FMasterMixerParameters>::declare()
      .name("sorn.MasterMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FMasterMixerParameters::mVolume>("mVolume")
      .member<FParameter, &FMasterMixerParameters::mPan>("mPan");
}

} // namespace vantrel::flip_model
