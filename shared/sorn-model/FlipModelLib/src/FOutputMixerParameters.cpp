#include "vantrel/flip_model/FOutputMixerParameters.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FOutputMixerParameters::FOutputMixerParameters(flip::Default& tag) : mVolume(tag) {}

void FOutputMixerParameters::declare()
{
  flip::Class<FOutputMixerParameters>::declare()
      .name("sorn.OutputMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FOutputMixerParameters::mVolume>("mVolume");
}

} // namespace vantrel::flip_model
