#include "vantrel/flip_model/FMidiRackChainMixerParameters.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMidiRackChainMixerParameters::FMidiRackChainMixerParameters(flip::Default& tag) : mSolo(tag), mSpeakerOn(tag) {}

void FMidiRackChainMixerParameters::declare()
{
  flip::Class<FMidiRackChainMixerParameters>::declare()
      .name("sorn.MidiRackChainMixerParameters")
      .inherit<FParametersStatic>()
      .member<FParameter, &FMidiRackChainMixerParameters::mSolo>("mSolo")
      .member<FParameter, &FMidiRackChainMixerParameters::mSpeakerOn>("mSpeakerOn");
}

} // namespace vantrel::flip_model
