#include "vantrel/flip_model/FAudioMixerParameters.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FAudioMixerParameters::FAudioMixerParameters(flip::Default& tag) : mVolume(tag), mPan(tag), mSolo(tag), mSpeakerOn(tag)
{
}

void FAudioMixerParameters::declare()
{
  flip::Class<FAudioMixerParameters>::declare()
      .name("sorn.AudioMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FAudioMixerParameters::mVolume>("mVolume")
      .member<FParameter, &FAudioMixerParameters::mPan>("mPan")
      .member<FParameter, &FAudioMixerParameters::mSolo>("mSolo")
      .member<FParameter, &FAudioMixerParameters::mSpeakerOn>("mSpeakerOn");
}

} // namespace vantrel::flip_model
