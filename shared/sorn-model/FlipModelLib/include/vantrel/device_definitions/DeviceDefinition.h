#pragma once

// The definition of every device kind a song can hold: class id, display name,
// signal types, parameter records and the document components a new device
// of the kind receives. The table of all definitions, the empty definition for
// unknown ids and the parameter registry are built once, on first use, by
// whichever thread first asks (concurrent first callers wait), and are only
// read afterwards, from any thread, without locks. A definition returned by a
// lookup stays at its address until the process ends.

#include "vantrel/device_definitions/DeviceRegistry.h"
#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/flip_model/FSignalType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::device_definitions
{

// The document components a device definition lists; the song model makes one
// per entry when it creates a device.
enum class CustomDeviceComponentType : std::int32_t
{
  kAudioMeter = 0,
  kAudioMixerParameters = 1,
  kAudioRackChains = 2, // chain list of an audio effect rack
  kAutoFilterData = 3,
  kDrumRackChains = 4,
  kDrumSamplerData = 5,
  kFakeAudioEffectData = 6,
  kFakeInstrumentData = 7,
  kInstrumentRackChains = 8,
  kLockedRackData = 9,
  kMasterMixerParameters = 10,
  kMelodicSamplerData = 11,
  kMidiRackChainMixerParameters = 12,
  kMidiRackChains = 13,
  kOutputMixerParameters = 14,
  kRackParameters = 15, // the enabled switch and the eight macros of a rack
  kSends = 16,
  kWavetableSynthData = 17,
};

struct DeviceDefinition
{
  // Takes the lists over and stamps every parameter with the class id; a
  // parameter already stamped fails an assertion.
  DeviceDefinition(std::string classId, std::string displayName, flip_model::FSignalType inputType,
                   flip_model::FSignalType outputType, std::vector<ParameterInfo> parameterDefinitions,
                   std::vector<CustomDeviceComponentType> componentDefinitions);

  std::string classId; // empty only in the empty definition
  std::string displayName;
  flip_model::FSignalType inputType;
  flip_model::FSignalType outputType;
  std::vector<ParameterInfo> parameterDefinitions;
  std::vector<CustomDeviceComponentType> componentDefinitions;
};

bool isValid(const DeviceDefinition& definition);

// The definition, or the empty one (no class id, kNone in and out) for an unknown id.
const DeviceDefinition& deviceDefinitionFor(const std::string& classId);
bool isKnownDevice(const std::string& classId);

// In no particular order.
std::vector<std::string> deviceClassIds();
std::vector<std::string> audioEffectClassIds(); // audio in, no mixer
std::vector<std::string> instrumentClassIds();  // MIDI in, audio out

// Filled from every definition of the table.
const DeviceRegistry& deviceRegistry();

// The producers of the kinds defined so far; each builds a new definition.
DeviceDefinition makeDeviceDefinitionForAudioEffectRack();
DeviceDefinition makeDeviceDefinitionForDrumRack();
DeviceDefinition makeDeviceDefinitionForInstrumentRack();
DeviceDefinition makeDeviceDefinitionForMidiEffectRack();
DeviceDefinition makeDeviceDefinitionForMasterMixer();
DeviceDefinition makeDeviceDefinitionForOutputMixer();
DeviceDefinition makeDeviceDefinitionForReturnMixer();
DeviceDefinition makeDeviceDefinitionForTrackMixer();
DeviceDefinition makeDeviceDefinitionForAudioRackChainMixer();
DeviceDefinition makeDeviceDefinitionForMidiRackChainMixer();
DeviceDefinition makeDeviceDefinitionForAutoFilter();
DeviceDefinition makeDeviceDefinitionForAutoPan();
DeviceDefinition makeDeviceDefinitionForChannelEq();
DeviceDefinition makeDeviceDefinitionForFakeAudioEffect(); // a test device
DeviceDefinition makeDeviceDefinitionForFakeInstrument();  // a test device
DeviceDefinition makeDeviceDefinitionForLimiter();
DeviceDefinition makeDeviceDefinitionForTobrelSpeakerEnhancer();
DeviceDefinition makeDeviceDefinitionForSaturator();
DeviceDefinition makeDeviceDefinitionForBrakel2();
DeviceDefinition makeDeviceDefinitionForPhaser();
DeviceDefinition makeDeviceDefinitionForReverb();
DeviceDefinition makeDeviceDefinitionForKesmar();
DeviceDefinition makeDeviceDefinitionForMelodicSampler();

// The on/off switch "Enabled" that heads every device's list except the mixers'.
std::vector<ParameterInfo> makeCommonParameterDefinitions();

// "Enabled", then the eight macros Macro0 .. Macro7 (0 to 127).
std::vector<ParameterInfo> makeRackParameterDefinitions();
// The rack's chain list, its rack parameters and its locked-rack data.
std::vector<CustomDeviceComponentType> makeRackComponentDefinitions(CustomDeviceComponentType chainsType);

std::ostream& operator<<(std::ostream& os, CustomDeviceComponentType type);

} // namespace vantrel::device_definitions
