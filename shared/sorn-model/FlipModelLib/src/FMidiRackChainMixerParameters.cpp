#include "vantrel/flip_model/FMidiRackChainMixerParameters.h"

#include "detail/RegisteredDefinition.h"
#include "flip/Class.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::flip_model
{

FMidiRackChainMixerParameters::FMidiRackChainMixerParameters()
    : mSolo(detail::registeredDefinition(devices::kMidiRackChainMixer, devices::mixer::kSolo)),
      mSpeakerOn(detail::registeredDefinition(devices::kMidiRackChainMixer, devices::mixer::kSpeakerOn))
{
  mSolo.manualValueRef().disable_in_undo();
}

FMidiRackChainMixerParameters::FMidiRackChainMixerParameters(flip::Default& tag)
    : mSolo(tag, detail::registeredDefinition(devices::kMidiRackChainMixer, devices::mixer::kSolo)),
      mSpeakerOn(tag, detail::registeredDefinition(devices::kMidiRackChainMixer, devices::mixer::kSpeakerOn))
{
  mSolo.manualValueRef().disable_in_undo();
}

void FMidiRackChainMixerParameters::declare()
{
  flip::Class<FMidiRackChainMixerParameters>::declare()
      .name("sorn.MidiRackChainMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FMidiRackChainMixerParameters::mSolo>("mSolo")
      .member<FParameter, &FMidiRackChainMixerParameters::mSpeakerOn>("mSpeakerOn");
}

} // namespace vantrel::flip_model
