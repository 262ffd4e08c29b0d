#include "vantrel/flip_model/FAudioMixerParameters.h"

#include "detail/RegisteredDefinition.h"
#include "flip/Class.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/Ancestor.h"
#include "vantrel/flip_model/FDevice.h"

namespace vantrel::flip_model
{

FAudioMixerParameters::FAudioMixerParameters(const std::string& deviceClassId)
    : mVolume(detail::registeredDefinition(deviceClassId, devices::mixer::kVolume)),
      mPan(detail::registeredDefinition(deviceClassId, devices::mixer::kPan)),
      mSolo(detail::registeredDefinition(deviceClassId, devices::mixer::kSolo)),
      mSpeakerOn(detail::registeredDefinition(deviceClassId, devices::mixer::kSpeakerOn))
{
  mSolo.manualValueRef().disable_in_undo();
}

FAudioMixerParameters::FAudioMixerParameters(flip::Default& tag) : mVolume(tag), mPan(tag), mSolo(tag), mSpeakerOn(tag)
{
  mSolo.manualValueRef().disable_in_undo();
}

const device_definitions::ParameterInfo* FAudioMixerParameters::getParameterInfo(const FParameter& parameter) const
{
  return detail::registeredDefinition(ancestor<FDevice>(*this).classId(), parameter.id());
}

const device_definitions::ParameterInfo* FAudioMixerParameters::findParameterInfo(const FParameter& parameter) const
{
  const FDevice* device = ancestorPtr<FDevice>(*this);
  if (device == nullptr)
    return nullptr;
  // Each member has its fixed id: data from outside that names another one
  // then fails the parameter's own check instead of doubling an id.
  const char* id = &parameter == &mVolume      ? devices::mixer::kVolume
                   : &parameter == &mPan       ? devices::mixer::kPan
                   : &parameter == &mSolo      ? devices::mixer::kSolo
                   : &parameter == &mSpeakerOn ? devices::mixer::kSpeakerOn
                                               : nullptr;
  if (id == nullptr)
    return nullptr;
  return device_definitions::deviceRegistry().findParameterDefinition(device->classId(), id);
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
