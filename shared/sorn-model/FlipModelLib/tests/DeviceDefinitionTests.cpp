#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "ExpectedModelRows.h"
#include "vantrel/testing/AllocationCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

namespace
{

using namespace vantrel::device_definitions;
using namespace std::chrono_literals;
using vantrel::flip_model::FSignalType;
using vantrel::flip_model::NameWithAbbreviation;
using vantrel::flip_model::ValueType;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using C = CustomDeviceComponentType;

constexpr FSignalType kAudio = FSignalType::kAudio;
constexpr FSignalType kMidi = FSignalType::kMidi;

const std::vector<std::string> kRack{"Enabled", "Macro0", "Macro1", "Macro2", "Macro3",
                                     "Macro4",  "Macro5", "Macro6", "Macro7"};
const std::vector<std::string> kTrackMixer{"volume", "pan", "solo-cue", "speakerOn"};
const std::vector<std::string> kEnabledOnly{"Enabled"};

// "Enabled", then the expected rows of a kind built from its device model.
std::vector<std::string> modelParameterIds(const std::string& classId)
{
  std::vector<std::string> ids{"Enabled"};
  for (const vantrel::testing::ExpectedParameterRow& row : vantrel::testing::expectedModelParameterRows())
    if (row.device == classId)
      ids.push_back(row.id);
  return ids;
}

struct Row
{
  std::string classId;
  std::string displayName;
  FSignalType input;
  FSignalType output;
  std::vector<std::string> parameterIds;
  std::vector<C> components;
  // Built with the common switch only until the kind's own parameters arrive.
  bool provisional = false;
};

const std::vector<Row>& table()
{
  static const std::vector<Row> rows{
      {"audioEffectRack", "Audio Effect Rack", kAudio, kAudio, kRack, {C::kAudioRackChains, C::kRackParameters, C::kLockedRackData}},
      {"audioRackChainMixer", "Audio Rack Chain Mixer", kAudio, kAudio, kTrackMixer, {C::kSends, C::kAudioMixerParameters}},
      {"autoFilter", "Auto Filter", kAudio, kAudio, modelParameterIds("autoFilter"), {C::kAutoFilterData}},
      {"autoPan", "Auto Pan-Tremolo", kAudio, kAudio, modelParameterIds("autoPan"), {}},
      {"zolvane", "Zolvane", kAudio, kAudio, kEnabledOnly, {}, true},
      {"channelEq", "Channel EQ", kAudio, kAudio, modelParameterIds("channelEq"), {}},
      {"chorus", "Chorus-Ensemble", kAudio, kAudio, kEnabledOnly, {}, true},
      {"compressor", "Compressor", kAudio, kAudio, kEnabledOnly, {}, true},
      {"delay", "Delay", kAudio, kAudio, kEnabledOnly, {}, true},
      {"morvix", "Morvix", kMidi, kAudio, kEnabledOnly, {}, true},
      {"drumCell", "Drum Sampler", kMidi, kAudio, kEnabledOnly, {C::kDrumSamplerData}, true},
      {"drumRack", "Drum Rack", kMidi, kAudio, kRack, {C::kDrumRackChains, C::kRackParameters, C::kLockedRackData}},
      {"echo", "Echo", kAudio, kAudio, kEnabledOnly, {}, true},
      {"kesmar", "Kesmar", kAudio, kAudio, modelParameterIds("kesmar"), {}},
      {"limiter", "Limiter", kAudio, kAudio, modelParameterIds("limiter"), {}},
      {"tobrelSpeakerEnhancer", "TobrelSpeakerEnhancer", kAudio, kAudio, modelParameterIds("tobrelSpeakerEnhancer"), {}},
      {"fakeAudioEffect", "Fake Audio Effect", kAudio, kAudio, modelParameterIds("fakeAudioEffect"), {C::kFakeAudioEffectData}},
      {"fakeInstrument", "Fake Instrument", kMidi, kAudio, modelParameterIds("fakeInstrument"), {C::kFakeInstrumentData}},
      {"fakeReverb", "Fake Reverb", kAudio, kAudio, kEnabledOnly, {}},
      {"instrumentRack", "Instrument Rack", kMidi, kAudio, kRack, {C::kInstrumentRackChains, C::kRackParameters, C::kLockedRackData}},
      {"masterMixer", "Master Mixer", kAudio, kAudio, {"volume", "pan"}, {C::kMasterMixerParameters, C::kAudioMeter}},
      {"melodicSampler", "Melodic Sampler", kMidi, kAudio, modelParameterIds("melodicSampler"), {C::kMelodicSamplerData}},
      {"midiEffectRack", "MIDI Effect Rack", kMidi, kMidi, kRack, {C::kMidiRackChains, C::kRackParameters, C::kLockedRackData}},
      {"midiRackChainMixer", "MIDI Rack Chain Mixer", kMidi, kMidi, {"solo-cue", "speakerOn"}, {C::kMidiRackChainMixerParameters}},
      {"outputMixer", "Output Mixer", kAudio, kAudio, {"volume"}, {C::kOutputMixerParameters, C::kAudioMeter}},
      {"phaser", "Phaser-Flanger", kAudio, kAudio, modelParameterIds("phaser"), {}},
      {"brakel2", "Brakel", kAudio, kAudio, modelParameterIds("brakel2"), {}},
      {"returnMixer", "Return Mixer", kAudio, kAudio, kTrackMixer, {C::kSends, C::kAudioMixerParameters, C::kAudioMeter}},
      {"reverb", "Reverb", kAudio, kAudio, modelParameterIds("reverb"), {}},
      {"saturator", "Saturator", kAudio, kAudio, modelParameterIds("saturator"), {}},
      {"trackMixer", "Track Mixer", kAudio, kAudio, kTrackMixer, {C::kSends, C::kAudioMixerParameters, C::kAudioMeter}},
      {"wavetable", "Wavetable", kMidi, kAudio, kEnabledOnly, {C::kWavetableSynthData}, true},
  };
  return rows;
}

bool isMixer(const std::string& classId) { return classId.find("Mixer") != std::string::npos; }

std::vector<std::string> idsOf(const DeviceDefinition& definition)
{
  std::vector<std::string> ids;
  for (const ParameterInfo& parameter : definition.parameterDefinitions)
    ids.push_back(parameter.id());
  return ids;
}

TEST(DeviceDefinitionTableTest, HoldsEveryKindFieldByField)
{
  ASSERT_EQ(table().size(), 32u);
  for (const Row& row : table())
  {
    SCOPED_TRACE(row.classId);
    const DeviceDefinition& definition = deviceDefinitionFor(row.classId);
    EXPECT_TRUE(isKnownDevice(row.classId));
    EXPECT_EQ(definition.classId, row.classId);
    EXPECT_EQ(definition.displayName, row.displayName);
    EXPECT_EQ(definition.inputType, row.input);
    EXPECT_EQ(definition.outputType, row.output);
    EXPECT_EQ(idsOf(definition), row.parameterIds);
    EXPECT_EQ(definition.componentDefinitions, row.components);
    for (const ParameterInfo& parameter : definition.parameterDefinitions)
      EXPECT_EQ(parameter.deviceClassId(), row.classId) << parameter.id();
    if (isMixer(row.classId))
      EXPECT_THAT(idsOf(definition), ::testing::Not(::testing::Contains("Enabled")));
    else
      EXPECT_EQ(&definition.parameterDefinitions.front(),
                &deviceRegistry().parameterDefinition(row.classId, vantrel::devices::common::kEnabled));
  }
}

TEST(DeviceDefinitionTableTest, KindsAwaitingTheirOwnParametersHaveOnlyTheSwitch)
{
  std::vector<std::string> provisional;
  for (const Row& row : table())
    if (row.provisional)
      provisional.push_back(row.classId);
  EXPECT_THAT(provisional,
              ElementsAreArray({"zolvane", "chorus", "compressor", "delay", "morvix", "drumCell", "echo", "wavetable"}));
}

TEST(DeviceDefinitionTableTest, UnknownIdsGiveTheEmptyDefinition)
{
  for (const std::string classId : {"", "AutoFilter", "autoFilter "})
  {
    SCOPED_TRACE(classId);
    const DeviceDefinition& definition = deviceDefinitionFor(classId);
    EXPECT_FALSE(isValid(definition));
    EXPECT_FALSE(isKnownDevice(classId));
    EXPECT_EQ(definition.classId, "");
    EXPECT_EQ(definition.displayName, "");
    EXPECT_EQ(definition.inputType, FSignalType::kNone);
    EXPECT_EQ(definition.outputType, FSignalType::kNone);
    EXPECT_TRUE(definition.parameterDefinitions.empty());
    EXPECT_TRUE(definition.componentDefinitions.empty());
  }
}

TEST(DeviceDefinitionTableTest, ClassIdListsSelectByTheSignalTypes)
{
  std::vector<std::string> all;
  for (const Row& row : table())
    all.push_back(row.classId);
  EXPECT_THAT(deviceClassIds(), UnorderedElementsAreArray(all));
  EXPECT_THAT(audioEffectClassIds(),
              UnorderedElementsAreArray({"audioEffectRack", "autoFilter", "autoPan", "zolvane", "channelEq", "chorus",
                                         "compressor", "delay", "echo", "kesmar", "limiter", "tobrelSpeakerEnhancer",
                                         "fakeAudioEffect", "fakeReverb", "phaser", "brakel2", "reverb",
                                         "saturator"}));
  EXPECT_THAT(instrumentClassIds(),
              UnorderedElementsAreArray(
                  {"morvix", "drumCell", "drumRack", "fakeInstrument", "instrumentRack", "melodicSampler", "wavetable"}));
}

TEST(DeviceDefinitionTableTest, TheCommonSwitchIsAnAutomatableOnOffThatStartsOn)
{
  const std::vector<ParameterInfo> first = makeCommonParameterDefinitions();
  const std::vector<ParameterInfo> second = makeCommonParameterDefinitions();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first, second);
  EXPECT_NE(&first.front(), &second.front());
  const ParameterInfo& enabled = first.front();
  EXPECT_EQ(enabled.id(), "Enabled");
  EXPECT_EQ(enabled.displayName(), NameWithAbbreviation("Device Activator"));
  EXPECT_EQ(enabled.valueType(), ValueType::kBool);
  EXPECT_TRUE(enabled.shouldBeSerialized());
  EXPECT_TRUE(enabled.canBeAutomated());
  EXPECT_EQ(enabled.defaultValue(), 1.0);
  EXPECT_EQ(enabled.smoothingInSeconds(), Seconds(0));
  EXPECT_FALSE(enabled.isInsideDevice());
}

struct MixerParameterRow
{
  const char* classId;
  const char* id;
  const char* name;
  ValueType type;
  double min;
  double max;
  double defaultValue;
  bool automatable;
  Seconds smoothing;
};

TEST(MixerDefinitionsTest, ParametersFieldByField)
{
  const Seconds s4{0.004};
  const Seconds none{0};
  const std::vector<MixerParameterRow> rows{
      {"masterMixer", "volume", "Master Volume", ValueType::kFloat, -70, 6, 0, true, s4},
      {"masterMixer", "pan", "Master Panning", ValueType::kFloat, -50, 50, 0, true, s4},
      {"outputMixer", "volume", "Output Volume", ValueType::kFloat, -70, 0, 0, false, s4},
      {"trackMixer", "volume", "Track Volume", ValueType::kFloat, -70, 6, 0, true, s4},
      {"trackMixer", "pan", "Track Panning", ValueType::kFloat, -50, 50, 0, true, s4},
      {"trackMixer", "solo-cue", "Solo", ValueType::kBool, 0, 1, 0, false, none},
      {"trackMixer", "speakerOn", "Activate Track", ValueType::kBool, 0, 1, 1, true, none},
      {"returnMixer", "volume", "Track Volume", ValueType::kFloat, -70, 6, 0, true, s4},
      {"returnMixer", "pan", "Track Panning", ValueType::kFloat, -50, 50, 0, true, s4},
      {"returnMixer", "solo-cue", "Solo", ValueType::kBool, 0, 1, 0, false, none},
      {"returnMixer", "speakerOn", "Activate Track", ValueType::kBool, 0, 1, 1, true, none},
      {"audioRackChainMixer", "volume", "Chain Volume", ValueType::kFloat, -70, 6, 0, true, s4},
      {"audioRackChainMixer", "pan", "Chain Panning", ValueType::kFloat, -50, 50, 0, true, s4},
      {"audioRackChainMixer", "solo-cue", "Solo", ValueType::kBool, 0, 1, 0, false, none},
      {"audioRackChainMixer", "speakerOn", "Activate Chain", ValueType::kBool, 0, 1, 1, true, none},
      {"midiRackChainMixer", "solo-cue", "Solo", ValueType::kBool, 0, 1, 0, false, none},
      {"midiRackChainMixer", "speakerOn", "Activate Chain", ValueType::kBool, 0, 1, 1, true, none},
  };
  for (const MixerParameterRow& row : rows)
  {
    SCOPED_TRACE(std::string(row.classId) + "/" + row.id);
    const ParameterInfo& p = deviceRegistry().parameterDefinition(row.classId, row.id);
    EXPECT_EQ(p.displayName(), NameWithAbbreviation(row.name));
    EXPECT_EQ(p.valueType(), row.type);
    EXPECT_EQ(p.minValue(), row.min);
    EXPECT_EQ(p.maxValue(), row.max);
    EXPECT_EQ(p.defaultValue(), row.defaultValue);
    EXPECT_EQ(p.canBeAutomated(), row.automatable);
    EXPECT_TRUE(p.shouldBeSerialized());
    EXPECT_EQ(p.smoothingInSeconds(), row.smoothing);
    EXPECT_EQ(p.canHavePresetValue(), std::string(row.classId).find("RackChain") != std::string::npos);
  }
}

TEST(MixerDefinitionsTest, ShowAndReadVolumesAndPans)
{
  const DeviceRegistry& registry = deviceRegistry();
  const ParameterInfo& volume = registry.parameterDefinition("trackMixer", "volume");
  const ParameterInfo& output = registry.parameterDefinition("outputMixer", "volume");
  const ParameterInfo& pan = registry.parameterDefinition("audioRackChainMixer", "pan");
  struct Case
  {
    const ParameterInfo& record;
    double value;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{volume, -70, "-inf dB"}, {volume, 0, "0.0 dB"}, {volume, -9.96, "-10 dB"},
                                         {volume, 6, "6.0 dB"},    {output, -70, "-inf dB"}, {pan, -50, "50L"},
                                         {pan, 0.4, "C"},          {pan, 0.5, "1R"},         {pan, -0.5, "1L"},
                                         {pan, 50, "50R"}})
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.record.toDisplayString(c.value), c.text);
  }
  EXPECT_EQ(volume.fromString("-80"), -70);
  EXPECT_EQ(volume.fromString("10"), 6);
  EXPECT_EQ(output.fromString("10"), 0);
  EXPECT_EQ(volume.fromString("loud"), std::nullopt);
  EXPECT_EQ(&volume.valueConverter(), &registry.parameterDefinition("masterMixer", "volume").valueConverter());
  EXPECT_EQ(&registry.parameterDefinition("trackMixer", "solo-cue").valueConverter(),
            &registry.parameterDefinition("drumRack", "Enabled").valueConverter());
}

TEST(RackDefinitionsTest, MacrosFieldByFieldAndSharedAcrossRacks)
{
  const ParameterInfo& reference = deviceRegistry().parameterDefinition("audioEffectRack", "Macro0");
  for (const char* rack : {"audioEffectRack", "drumRack", "instrumentRack", "midiEffectRack"})
  {
    for (int i = 0; i < 8; ++i)
    {
      SCOPED_TRACE(std::string(rack) + " macro " + std::to_string(i));
      const ParameterInfo& macro = deviceRegistry().parameterDefinition(rack, "Macro" + std::to_string(i));
      EXPECT_EQ(macro.displayName(), NameWithAbbreviation("Macro " + std::to_string(i + 1)));
      EXPECT_EQ(macro.valueType(), ValueType::kFloat);
      EXPECT_EQ(macro.minValue(), 0);
      EXPECT_EQ(macro.maxValue(), 127);
      EXPECT_EQ(macro.defaultValue(), 0);
      EXPECT_TRUE(macro.canBeAutomated());
      EXPECT_TRUE(macro.shouldBeSerialized());
      EXPECT_EQ(macro.smoothingInSeconds(), Seconds(0));
      EXPECT_EQ(&macro.valueConverter(), &reference.valueConverter());
      EXPECT_EQ(&macro.stringConverter(), &reference.stringConverter());
      EXPECT_TRUE(macro.canHavePresetValue());
    }
  }
  EXPECT_EQ(reference.toDisplayString(0), "0.00 ");
  EXPECT_EQ(reference.toDisplayString(127), "127.00 ");
  EXPECT_EQ(reference.toDisplayString(64), "64.00 ");
  EXPECT_EQ(reference.fromString("200"), 127);
  EXPECT_EQ(reference.fromString("-3"), 0);
  EXPECT_EQ(reference.userToLinear(63.5), 0.5);
  EXPECT_EQ(reference.userToLinear(127), 1);
  EXPECT_EQ(reference.linearToUser(1), 127);
  EXPECT_EQ(makeRackComponentDefinitions(C::kMidiRackChains),
            (std::vector<C>{C::kMidiRackChains, C::kRackParameters, C::kLockedRackData}));
}

TEST(DeviceRegistryContentsTest, EveryRecordIsConsistent)
{
  std::mt19937 random(20261218);
  SCOPED_TRACE("seed 20261218");
  for (const std::string& classId : deviceClassIds())
  {
    const DeviceDefinition& definition = deviceDefinitionFor(classId);
    std::set<std::string> seen;
    for (const ParameterInfo& p : definition.parameterDefinitions)
    {
      SCOPED_TRACE(classId + "/" + p.id());
      EXPECT_TRUE(seen.insert(p.id()).second) << "id twice";
      EXPECT_EQ(&deviceRegistry().parameterDefinition(classId, p.id()), &p);
      EXPECT_GE(p.defaultValue(), p.minValue());
      EXPECT_LE(p.defaultValue(), p.maxValue());
      EXPECT_EQ(p.userToLinear(p.minValue()), p.minLinearValue());
      EXPECT_EQ(p.userToLinear(p.maxValue()), p.maxLinearValue());
      for (int i = 0; i < 200; ++i)
      {
        if (p.valueType() == ValueType::kFloat)
        {
          const double user = std::uniform_real_distribution<double>(p.minValue(), p.maxValue())(random);
          const double back = p.linearToUser(p.userToLinear(user));
          // Single-precision mappings lose what a float of the range's size
          // cannot hold: a value near 0 of a range from -50 comes back to the
          // step of 50, not to its own.
          const float magnitude = static_cast<float>(std::max(std::abs(p.minValue()), std::abs(p.maxValue())));
          const double step = std::nextafter(magnitude, 2 * magnitude) - magnitude;
          EXPECT_LE(std::abs(back - user), 100 * step) << user << " came back as " << back;
        }
        else
        {
          const double user = static_cast<double>(std::uniform_int_distribution<int>(
              static_cast<int>(p.minValue()), static_cast<int>(p.maxValue()))(random));
          EXPECT_EQ(p.linearToUser(p.userToLinear(user)), user);
        }
      }
    }
  }
}

TEST(DeviceRegistryContentsTest, LookupsAndConversionsAllocateNothing)
{
  const DeviceRegistry& registry = deviceRegistry();
  const std::string classId = "trackMixer";
  const std::string parameterId = "volume";
  vantrel::testing::AllocationCounter allocations;
  const ParameterInfo& volume = registry.parameterDefinition(classId, parameterId);
  const double linear = volume.userToLinear(-6);
  EXPECT_NEAR(volume.linearToUser(linear), -6, 0.01);
  EXPECT_EQ(allocations.count(), 0u);
}

using DeviceDefinitionTableDeathTest = ::testing::Test;

// A fresh process, so that the eight threads race to build the table.
TEST(DeviceDefinitionTableDeathTest, ConcurrentFirstLookupsShareOneDefinition)
{
  const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::vector<const DeviceDefinition*> seen(8);
        std::vector<const DeviceRegistry*> registries(8);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
          threads.emplace_back([&, i] {
            seen[i] = &deviceDefinitionFor("autoFilter");
            registries[i] = &deviceRegistry();
          });
        for (std::thread& thread : threads)
          thread.join();
        const bool same = std::all_of(seen.begin(), seen.end(), [&](auto* p) { return p == seen.front(); })
                          && std::all_of(registries.begin(), registries.end(),
                                         [&](auto* p) { return p == registries.front(); })
                          && seen.front() == &deviceDefinitionFor("autoFilter");
        std::exit(same ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, previousStyle);
}

} // namespace
