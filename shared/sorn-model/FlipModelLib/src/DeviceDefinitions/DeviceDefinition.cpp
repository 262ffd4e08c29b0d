#include "vantrel/device_definitions/DeviceDefinition.h"

#include "vantrel/devices/DeviceClassIds.h"

#include <ostream>
#include <unordered_map>
#include <utility>

namespace vantrel::device_definitions
{

using flip_model::FSignalType;
using Components = std::vector<CustomDeviceComponentType>;

DeviceDefinition::DeviceDefinition(std::string classId, std::string displayName, FSignalType inputType,
                                   FSignalType outputType, std::vector<ParameterInfo> parameterDefinitions,
                                   std::vector<CustomDeviceComponentType> componentDefinitions)
    : classId(std::move(classId)), displayName(std::move(displayName)), inputType(inputType), outputType(outputType),
      parameterDefinitions(std::move(parameterDefinitions)), componentDefinitions(std::move(componentDefinitions))
{
  for (ParameterInfo& parameter : this->parameterDefinitions)
    parameter.setDeviceClassId(this->classId);
}

bool isValid(const DeviceDefinition& definition) { return !definition.classId.empty(); }

namespace
{
// A kind whose own parameter list is not built yet: its class id, name, signal
// types and components, and the common switch alone.
DeviceDefinition makeProvisionalDeviceDefinition(std::string classId, std::string displayName, FSignalType inputType,
                                                 FSignalType outputType, Components components)
{
  return DeviceDefinition(std::move(classId), std::move(displayName), inputType, outputType,
                          makeCommonParameterDefinitions(), std::move(components));
}

// The test reverb: an audio effect with the common switch only.
DeviceDefinition makeDummyDeviceDefinitionForAudioEffect(std::string classId, std::string displayName)
{
  return makeProvisionalDeviceDefinition(std::move(classId), std::move(displayName), FSignalType::kAudio,
                                         FSignalType::kAudio, {});
}

DeviceDefinition makeAudioEffect(const char* classId, const char* displayName, Components components = {})
{
  return makeProvisionalDeviceDefinition(classId, displayName, FSignalType::kAudio, FSignalType::kAudio,
                                         std::move(components));
}

DeviceDefinition makeInstrument(const char* classId, const char* displayName, Components components = {})
{
  return makeProvisionalDeviceDefinition(classId, displayName, FSignalType::kMidi, FSignalType::kAudio,
                                         std::move(components));
}

using Table = std::unordered_map<std::string, DeviceDefinition>;

const Table& deviceDefinitions()
{
  using C = CustomDeviceComponentType;
  static const Table table{
      {devices::kAudioEffectRack, makeDeviceDefinitionForAudioEffectRack()},
      {devices::kAudioRackChainMixer, makeDeviceDefinitionForAudioRackChainMixer()},
      {devices::kAutoFilter, makeDeviceDefinitionForAutoFilter()},
      {devices::kAutoPan, makeDeviceDefinitionForAutoPan()},
      {devices::kZolvane, makeAudioEffect(devices::kZolvane, "Zolvane")},
      {devices::kChannelEq, makeDeviceDefinitionForChannelEq()},
      {devices::kChorus, makeAudioEffect(devices::kChorus, "Chorus-Ensemble")},
      {devices::kCompressor, makeAudioEffect(devices::kCompressor, "Compressor")},
      {devices::kDelay, makeAudioEffect(devices::kDelay, "Delay")},
      {devices::kMorvix, makeInstrument(devices::kMorvix, "Morvix")},
      {devices::kDrumSampler, makeInstrument(devices::kDrumSampler, "Drum Sampler", {C::kDrumSamplerData})},
      {devices::kDrumRack, makeDeviceDefinitionForDrumRack()},
      {devices::kEcho, makeAudioEffect(devices::kEcho, "Echo")},
      {devices::kKesmar, makeDeviceDefinitionForKesmar()},
      {devices::kLimiter, makeDeviceDefinitionForLimiter()},
      {devices::kTobrelSpeakerEnhancer, makeDeviceDefinitionForTobrelSpeakerEnhancer()},
      {devices::kFakeAudioEffect, makeDeviceDefinitionForFakeAudioEffect()},
      {devices::kFakeInstrument, makeDeviceDefinitionForFakeInstrument()},
      {devices::kFakeReverb, makeDummyDeviceDefinitionForAudioEffect(devices::kFakeReverb, "Fake Reverb")},
      {devices::kInstrumentRack, makeDeviceDefinitionForInstrumentRack()},
      {devices::kMasterMixer, makeDeviceDefinitionForMasterMixer()},
      {devices::kMelodicSampler, makeDeviceDefinitionForMelodicSampler()},
      {devices::kMidiEffectRack, makeDeviceDefinitionForMidiEffectRack()},
      {devices::kMidiRackChainMixer, makeDeviceDefinitionForMidiRackChainMixer()},
      {devices::kOutputMixer, makeDeviceDefinitionForOutputMixer()},
      {devices::kPhaser, makeDeviceDefinitionForPhaser()},
      {devices::kBrakel2, makeDeviceDefinitionForBrakel2()},
      {devices::kReturnMixer, makeDeviceDefinitionForReturnMixer()},
      {devices::kReverb, makeDeviceDefinitionForReverb()},
      {devices::kSaturator, makeDeviceDefinitionForSaturator()},
      {devices::kTrackMixer, makeDeviceDefinitionForTrackMixer()},
      {devices::kWavetable, makeInstrument(devices::kWavetable, "Wavetable", {C::kWavetableSynthData})},
  };
  return table;
}

template <typename Predicate>
std::vector<std::string> classIdsWhere(Predicate predicate)
{
  const Table& table = deviceDefinitions();
  std::vector<std::string> ids;
  ids.reserve(table.size());
  for (const auto& [classId, definition] : table)
    if (predicate(definition))
      ids.push_back(classId);
  return ids;
}
} // namespace

const DeviceDefinition& deviceDefinitionFor(const std::string& classId)
{
  static const DeviceDefinition empty("", "", FSignalType::kNone, FSignalType::kNone, {}, {});
  const Table& table = deviceDefinitions();
  const auto found = table.find(classId);
  return found == table.end() ? empty : found->second;
}

bool isKnownDevice(const std::string& classId) { return isValid(deviceDefinitionFor(classId)); }

std::vector<std::string> deviceClassIds()
{
  return classIdsWhere([](const DeviceDefinition&) { return true; });
}

std::vector<std::string> audioEffectClassIds()
{
  return classIdsWhere([](const DeviceDefinition& definition) {
    return definition.inputType == FSignalType::kAudio && definition.classId.find("Mixer") == std::string::npos;
  });
}

std::vector<std::string> instrumentClassIds()
{
  return classIdsWhere([](const DeviceDefinition& definition) {
    return definition.inputType == FSignalType::kMidi && definition.outputType == FSignalType::kAudio;
  });
}

const DeviceRegistry& deviceRegistry()
{
  static const DeviceRegistry registry = [] {
    DeviceRegistry filled;
    for (const std::string& classId : deviceClassIds())
      filled.setDeviceParameterDefinitions(classId, deviceDefinitionFor(classId).parameterDefinitions);
    return filled;
  }();
  return registry;
}

std::ostream& operator<<(std::ostream& os, CustomDeviceComponentType type)
{
  return os << "CustomDeviceComponentType(" << static_cast<std::int32_t>(type) << ")";
}

} // namespace vantrel::device_definitions
