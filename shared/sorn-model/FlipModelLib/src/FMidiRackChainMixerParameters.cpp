#include "vantrel/flip_model/FMidiRackChainMixerParameters.h"

#include "flip/Class.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::flip_model
{

namespace
{
const device_definitions::ParameterInfo* definition(const char* parameterId)
{
  return &device_definitions::deviceRegistry().parameterDefinition(devices::kMidiRackChainMixer, parameterId);
}
} // namespace

FMidiRackChainMixerParameters::FMidiRackChainMixerParameters()
    : mSolo(definition(devices::mixer::kSolo)), mSpeakerOn(definition(devices::mixer::kSpeakerOn))
{
  mSolo.manualValueRef().disable_in_undo();
}

FMidiRackChainMixerParameters::FMidiRackChainMixerParameters(flip::Default& tag)
    : mSolo(tag, definition(devices::mixer::kSolo)), mSpeakerOn(tag, definition(devices::mixer::kSpeakerOn))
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
