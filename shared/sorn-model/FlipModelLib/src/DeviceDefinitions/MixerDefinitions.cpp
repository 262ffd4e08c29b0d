#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/device_definitions/StockParameters.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::device_definitions
{

using dsp::legacy::VolumeCurveId;
using flip_model::FSignalType;
using C = CustomDeviceComponentType;

// Mixers hold only their own parameters: no "Enabled" switch.
namespace
{
ParameterInfo volumeParameter(std::string name, CanBeAutomated canBeAutomated)
{
  return volumeCurveParameter<VolumeCurveId::Curve1>(devices::mixer::kVolume, std::move(name), canBeAutomated, 0.0);
}

ParameterInfo panParameter(std::string name)
{
  return device_definitions::panParameter(devices::mixer::kPan, std::move(name), CanBeAutomated::kYes, 0.0);
}

ParameterInfo soloParameter() { return boolParameter(devices::mixer::kSolo, "Solo", CanBeAutomated::kNo, false); }

ParameterInfo speakerOnParameter(std::string name)
{
  return boolParameter(devices::mixer::kSpeakerOn, std::move(name), CanBeAutomated::kYes, true);
}

std::vector<ParameterInfo> trackMixerParameters()
{
  return {volumeParameter("Track Volume", CanBeAutomated::kYes), panParameter("Track Panning"), soloParameter(),
          speakerOnParameter("Activate Track")};
}

DeviceDefinition makeAudioMixer(std::string classId, std::string displayName, std::vector<ParameterInfo> parameters,
                                std::vector<CustomDeviceComponentType> components)
{
  return DeviceDefinition(std::move(classId), std::move(displayName), FSignalType::kAudio, FSignalType::kAudio,
                          std::move(parameters), std::move(components));
}
} // namespace

DeviceDefinition makeDeviceDefinitionForMasterMixer()
{
  return makeAudioMixer(devices::kMasterMixer, "Master Mixer",
                        {volumeParameter("Master Volume", CanBeAutomated::kYes), panParameter("Master Panning")},
                        {C::kMasterMixerParameters, C::kAudioMeter});
}

DeviceDefinition makeDeviceDefinitionForOutputMixer()
{
  return makeAudioMixer(devices::kOutputMixer, "Output Mixer",
                        {volumeCurveParameter<VolumeCurveId::Curve0>(devices::mixer::kVolume, "Output Volume",
                                                                      CanBeAutomated::kNo, 0.0)},
                        {C::kOutputMixerParameters, C::kAudioMeter});
}

DeviceDefinition makeDeviceDefinitionForReturnMixer()
{
  return makeAudioMixer(devices::kReturnMixer, "Return Mixer", trackMixerParameters(),
                        {C::kSends, C::kAudioMixerParameters, C::kAudioMeter});
}

DeviceDefinition makeDeviceDefinitionForTrackMixer()
{
  return makeAudioMixer(devices::kTrackMixer, "Track Mixer", trackMixerParameters(),
                        {C::kSends, C::kAudioMixerParameters, C::kAudioMeter});
}

DeviceDefinition makeDeviceDefinitionForAudioRackChainMixer()
{
  return makeAudioMixer(devices::kAudioRackChainMixer, "Audio Rack Chain Mixer",
                        {volumeParameter("Chain Volume", CanBeAutomated::kYes), panParameter("Chain Panning"),
                         soloParameter(), speakerOnParameter("Activate Chain")},
                        {C::kSends, C::kAudioMixerParameters});
}

DeviceDefinition makeDeviceDefinitionForMidiRackChainMixer()
{
  return DeviceDefinition(devices::kMidiRackChainMixer, "MIDI Rack Chain Mixer", FSignalType::kMidi,
                          FSignalType::kMidi, {soloParameter(), speakerOnParameter("Activate Chain")},
                          {C::kMidiRackChainMixerParameters});
}

} // namespace vantrel::device_definitions
