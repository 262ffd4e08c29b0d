#include "ExpectedModelRows.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devicekit/PropertyIdModel.h"
#include "vantrel/devices/auto_filter2/AutoFilter2Model.h"
#include "vantrel/devices/fake/InstrumentModel.h"

#include <boost/core/demangle.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <random>
#include <thread>
#include <typeinfo>

namespace
{

using namespace vantrel::device_definitions;
using vantrel::flip_model::FSignalType;
using vantrel::flip_model::ValueType;
using vantrel::testing::ExpectedParameterRow;
using C = CustomDeviceComponentType;

const std::vector<std::string> kModelDevices{"autoFilter", "autoPan", "fakeAudioEffect", "fakeInstrument",
                                             "limiter", "tobrelSpeakerEnhancer", "saturator",
                                             "brakel2", "phaser", "reverb", "channelEq",
                                             "kesmar", "melodicSampler"};

// The device-kit converter class inside an adapter, without namespaces:
// "FrequencyStringConverter", "GainConverter<ExpConverter>"; enumerations and
// synced rates by their kind.
std::string converterKind(const std::type_info& adapter, ValueType kind)
{
  const std::string full = boost::core::demangle(adapter.name());
  std::string name;
  std::string word;
  for (std::size_t i = 0; i < full.size(); ++i)
  {
    const char ch = full[i];
    if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')
      word += ch;
    else if (ch == ':' && i + 1 < full.size() && full[i + 1] == ':')
    {
      word.clear(); // a namespace or an enclosing class
      ++i;
    }
    else
    {
      name += word;
      word.clear();
      if (ch != ' ')
        name += ch;
    }
  }
  name += word;
  for (std::size_t at = name.find(",void"); at != std::string::npos; at = name.find(",void"))
    name.erase(at, 5);
  const auto open = name.find('<');
  std::string inner = name.substr(open + 1, name.size() - open - 2);
  if (inner.starts_with("BeatSyncedRateStringConverter"))
    return "BeatSyncedRateStringConverter";
  if (kind == ValueType::kEnum && inner.starts_with("StringConverter<"))
    return "StringConverter<enum>";
  if (kind == ValueType::kEnum && inner.starts_with("LinearConverter<"))
    return "LinearConverter<enum>";
  return inner;
}

const ParameterInfo& parameter(const std::string& classId, const std::string& id)
{
  return deviceRegistry().parameterDefinition(classId, id);
}

TEST(ModelDefinitionsTest, RowsMatchTheExpectedTableFieldByField)
{
  std::map<std::string, std::vector<const ExpectedParameterRow*>> byDevice;
  for (const ExpectedParameterRow& row : vantrel::testing::expectedModelParameterRows())
    byDevice[row.device].push_back(&row);
  const std::map<std::string, std::size_t> sizes{
      {"autoFilter", 47}, {"autoPan", 20}, {"fakeAudioEffect", 6}, {"fakeInstrument", 24},
      {"limiter", 14}, {"tobrelSpeakerEnhancer", 17}, {"saturator", 20}, {"brakel2", 11}, {"phaser", 31}, {"reverb", 33},
      {"channelEq", 7}, {"kesmar", 6}, {"melodicSampler", 28}};
  for (const auto& [classId, size] : sizes)
  {
    SCOPED_TRACE(classId);
    const DeviceDefinition& definition = deviceDefinitionFor(classId);
    const std::vector<const ExpectedParameterRow*>& rows = byDevice[classId];
    ASSERT_EQ(definition.parameterDefinitions.size(), size);
    ASSERT_EQ(rows.size() + 1, size);
    ParameterInfo enabled = makeCommonParameterDefinitions().front();
    enabled.setDeviceClassId(classId);
    EXPECT_EQ(definition.parameterDefinitions.front(), enabled) << "Enabled first";
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
      const ExpectedParameterRow& expected = *rows[i];
      const ParameterInfo& p = definition.parameterDefinitions[i + 1];
      SCOPED_TRACE(expected.id);
      EXPECT_EQ(p.id(), expected.id);
      EXPECT_EQ(p.displayName().name(), expected.name);
      EXPECT_EQ(p.displayName().abbreviation(), expected.abbreviation);
      EXPECT_EQ(p.valueType(), expected.kind);
      EXPECT_EQ(p.minValue(), expected.minimum);
      EXPECT_EQ(p.maxValue(), expected.maximum);
      EXPECT_EQ(p.defaultValue(), expected.defaultValue);
      EXPECT_EQ(p.canBeAutomated(), expected.automatable);
      EXPECT_EQ(p.shouldBeSerialized(), expected.stored);
      EXPECT_EQ(p.smoothingInSeconds().count(), expected.smoothingSeconds);
      if (expected.kind == ValueType::kEnum)
      {
        EXPECT_EQ(p.enumStrings(), expected.enumStrings);
      }
      EXPECT_EQ(converterKind(typeid(p.stringConverter()), p.valueType()), expected.stringConverter);
      EXPECT_EQ(converterKind(typeid(p.valueConverter()), p.valueType()), expected.valueConverter);
    }
  }
}

TEST(ModelDefinitionsTest, RecordsCarryClassIdNameSignalsAndComponents)
{
  struct Case
  {
    DeviceDefinition (*make)();
    const char* classId;
    const char* displayName;
    FSignalType input;
    std::vector<C> components;
  };
  const Case cases[] = {
      {makeDeviceDefinitionForAutoFilter, "autoFilter", "Auto Filter", FSignalType::kAudio, {C::kAutoFilterData}},
      {makeDeviceDefinitionForAutoPan, "autoPan", "Auto Pan-Tremolo", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForChannelEq, "channelEq", "Channel EQ", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForFakeAudioEffect, "fakeAudioEffect", "Fake Audio Effect", FSignalType::kAudio,
       {C::kFakeAudioEffectData}},
      {makeDeviceDefinitionForFakeInstrument, "fakeInstrument", "Fake Instrument", FSignalType::kMidi,
       {C::kFakeInstrumentData}},
      {makeDeviceDefinitionForLimiter, "limiter", "Limiter", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForTobrelSpeakerEnhancer, "tobrelSpeakerEnhancer", "TobrelSpeakerEnhancer",
       FSignalType::kAudio, {}},
      {makeDeviceDefinitionForSaturator, "saturator", "Saturator", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForBrakel2, "brakel2", "Brakel", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForPhaser, "phaser", "Phaser-Flanger", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForReverb, "reverb", "Reverb", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForKesmar, "kesmar", "Kesmar", FSignalType::kAudio, {}},
      {makeDeviceDefinitionForMelodicSampler, "melodicSampler", "Melodic Sampler", FSignalType::kMidi,
       {C::kMelodicSamplerData}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.classId);
    const DeviceDefinition made = c.make();
    EXPECT_EQ(made.classId, c.classId);
    EXPECT_EQ(made.displayName, c.displayName);
    EXPECT_EQ(made.inputType, c.input);
    EXPECT_EQ(made.outputType, FSignalType::kAudio);
    EXPECT_EQ(made.componentDefinitions, c.components);
    for (const ParameterInfo& p : made.parameterDefinitions)
      EXPECT_EQ(p.deviceClassId(), c.classId);
  }
}

TEST(ModelDefinitionsTest, TwoBuildsAreEqualAndShareTheirConverters)
{
  for (DeviceDefinition (*make)() :
       {makeDeviceDefinitionForAutoFilter, makeDeviceDefinitionForAutoPan, makeDeviceDefinitionForChannelEq,
        makeDeviceDefinitionForFakeAudioEffect, makeDeviceDefinitionForFakeInstrument, makeDeviceDefinitionForLimiter,
        makeDeviceDefinitionForTobrelSpeakerEnhancer, makeDeviceDefinitionForSaturator, makeDeviceDefinitionForBrakel2,
        makeDeviceDefinitionForPhaser, makeDeviceDefinitionForReverb, makeDeviceDefinitionForKesmar,
        makeDeviceDefinitionForMelodicSampler})
  {
    const DeviceDefinition first = make();
    const DeviceDefinition second = make();
    SCOPED_TRACE(first.classId);
    ASSERT_EQ(first.parameterDefinitions.size(), second.parameterDefinitions.size());
    for (std::size_t i = 0; i < first.parameterDefinitions.size(); ++i)
    {
      const ParameterInfo& a = first.parameterDefinitions[i];
      const ParameterInfo& b = second.parameterDefinitions[i];
      EXPECT_EQ(a, b);
      EXPECT_EQ(&a.stringConverter(), &b.stringConverter()) << a.id();
      EXPECT_EQ(&a.valueConverter(), &b.valueConverter()) << a.id();
    }
  }
}

TEST(ModelDefinitionsTest, BothOscillatorsShareOneConverterPerLeafType)
{
  for (const char* leaf : {"On", "Transpose", "Detune", "Shape", "Gain"})
  {
    const ParameterInfo& first = parameter("fakeInstrument", std::string("Voice_Oscillator1_") + leaf);
    const ParameterInfo& second = parameter("fakeInstrument", std::string("Voice_Oscillator2_") + leaf);
    EXPECT_EQ(&first.stringConverter(), &second.stringConverter()) << leaf;
    EXPECT_EQ(&first.valueConverter(), &second.valueConverter()) << leaf;
  }
  // Distinct leaf types keep their own, even with equal settings.
  EXPECT_NE(&parameter("autoFilter", "Filter_Resonance").stringConverter(),
            &parameter("autoFilter", "Filter_Morph").stringConverter());
}

TEST(ModelDefinitionsTest, ConcurrentFirstBuildsMakeEachConverterOnce)
{
  using Leaf = vantrel::devices::auto_filter2::model::AutoFilter2::Lfo::Steps;
  std::vector<const IStringConverter*> strings(8);
  std::vector<const IValueConverter*> values(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < strings.size(); ++i)
    threads.emplace_back([&, i] {
      strings[i] = &detail::leafStringConverter<Leaf>();
      values[i] = &detail::leafValueConverter<Leaf>();
    });
  for (std::thread& thread : threads)
    thread.join();
  for (std::size_t i = 0; i < strings.size(); ++i)
  {
    EXPECT_EQ(strings[i], &parameter("autoFilter", "Lfo_Steps").stringConverter());
    EXPECT_EQ(values[i], &parameter("autoFilter", "Lfo_Steps").valueConverter());
  }
}

TEST(ModelDefinitionsTest, ShowsValuesAsTheInterfaceExpects)
{
  struct Case
  {
    const char* classId;
    const char* id;
    double value;
    const char* display;
    const char* shortDisplay; // null: as the display
  };
  const Case cases[] = {
      {"autoFilter", "Filter_Frequency", 999.4, "999 Hz", nullptr},
      {"autoFilter", "Filter_Frequency", 1500, "1.50 kHz", nullptr},
      {"autoFilter", "Filter_Frequency", 10000, "10.0 kHz", nullptr},
      {"autoFilter", "Filter_Frequency", 20, "20.0 Hz", nullptr},
      {"autoFilter", "Filter_Resonance", 0.05, "5.0 %", nullptr},
      {"autoFilter", "Filter_DjControl", -1, "-100 %", nullptr},
      {"autoFilter", "Filter_VowelPitch", -12, "-12 st", nullptr},
      {"autoFilter", "Filter_Type", 5, "DJ", nullptr},
      {"autoFilter", "Filter_Type", 8, "Notch+LP", nullptr},
      {"autoFilter", "Filter_Type", 1.9, "High-pass", nullptr},
      {"autoFilter", "Filter_Slope", 1, "24dB", "24"},
      {"autoFilter", "Filter_MorphSlope", 2, "24dB", nullptr},
      {"autoFilter", "Lfo_SyncedRate", 4, "2", nullptr},
      {"autoFilter", "Lfo_SyncedRate", 5, "1.5", nullptr},
      {"autoFilter", "Lfo_SyncedRate", 7, "3/4", nullptr},
      {"autoFilter", "Lfo_SyncedRate", 21, "1/64", nullptr},
      {"autoFilter", "Lfo_SahRate", -4, "1 / 16", nullptr},
      {"autoFilter", "Lfo_SahRate", 0, "1", nullptr},
      {"autoFilter", "Lfo_SahRate", -6, "1 / 64", nullptr},
      {"autoFilter", "Lfo_Sixteenth", 16, "16  / 16", nullptr},
      {"autoFilter", "Lfo_Steps", 8, "8 ", nullptr},
      {"autoFilter", "Lfo_TimeMode", 5, "Sixteenth", "Sixteenth"},
      {"autoFilter", "Lfo_StereoMode", 0, "Phase", "Phi"},
      {"autoFilter", "Lfo_Spin", 0.5, "50 %", nullptr},
      {"autoFilter", "Envelope_Attack", 0.001, "1.00 ms", nullptr},
      {"autoFilter", "Envelope_Attack", 0.1, "100 ms", nullptr},
      {"autoFilter", "Envelope_Release", 0.25, "250 ms", nullptr},
      {"autoFilter", "Envelope_Release", 3, "3.00 s", nullptr},
      {"autoFilter", "Envelope_SahRate", -4, "1 / 16", nullptr},
      {"autoFilter", "Output", 0, "-inf dB", nullptr},
      {"autoFilter", "Output", 1, "0.0 dB", nullptr},
      {"autoFilter", "Output", 0.5, "-6.0 dB", nullptr},
      {"autoFilter", "DryWet", 1, "100 %", nullptr},
      {"autoFilter", "SideChainEq_Mode", 5, "High pass", "High pass"},
      {"autoFilter", "SideChainEq_Freq", 200, "200 Hz", nullptr},
      {"autoFilter", "SideChainEq_Freq", 15000, "15.0 kHz", nullptr},
      {"autoFilter", "SideChainEq_Q", 0.70710677, "0.71 ", nullptr},
      {"autoFilter", "SideChainEq_Gain", -15, "-15 dB", nullptr},
      {"autoFilter", "InternalSideChainGain", 1, "1.00 ", nullptr},
      {"autoFilter", "Envelope_HoldOn", 1, "On", nullptr},
      {"autoPan", "Modulation_Amount", 0.5, "50 %", nullptr},
      {"autoPan", "Modulation_SyncedRate", 6, "1", nullptr},
      {"autoPan", "Modulation_TimeMode", 5, "16th", "16th"},
      {"autoPan", "Modulation_Sixteenth", 16, "16  / 16", nullptr},
      {"fakeAudioEffect", "Volume", 0, "-inf dB", nullptr},
      {"fakeInstrument", "Voice_Oscillator1_Shape", 0, "Sine Display", "Sin"},
      {"fakeInstrument", "Voice_Oscillator1_Shape", 1, "Triangle", "Tri"},
      {"fakeInstrument", "Voice_Oscillator1_Shape", 2, "Saw Display", "Saw Display"},
      {"fakeInstrument", "Voice_Oscillator1_Transpose", -24, "-24 st", nullptr},
      {"fakeInstrument", "Voice_Oscillator1_Detune", -0.5, "-50 ct", nullptr},
      {"fakeInstrument", "Voice_AmpEnvelope_AttackTime", 0.02, "20.0 ms", nullptr},
      {"fakeInstrument", "Voice_AmpEnvelope_AttackTime", 20, "20.0 s", nullptr},
      {"fakeInstrument", "Voice_Glide", 0, "0.00 ms", nullptr},
      {"fakeInstrument", "Log10Param", 0.05, "50.0 ms", nullptr},
      {"fakeInstrument", "Log10Param", 60, "60.0 s", nullptr},
      {"fakeInstrument", "SampleGain", 0.00031622776, "-70 dB", nullptr},
      {"fakeInstrument", "SampleGain", 15.848932, "24 dB", nullptr},
      {"fakeInstrument", "Volume", 1, "0.0 dB", nullptr},
      {"fakeInstrument", "AlwaysOn", 0, "Off", nullptr},
      // The limiter's release is stored in ms and shown as a time.
      {"limiter", "Release", 100, "100 ms", nullptr},
      {"limiter", "Release", 1000, "1.00 s", nullptr},
      {"limiter", "Lookahead", 0, "1.5 ms", "1.5"},
      {"limiter", "Lookahead", 2, "6 ms", "6"},
      {"limiter", "Routing", 1, "M/S", "M/S"},
      {"limiter", "Mode", 1, "Soft Clip", "Soft Clip"},
      {"limiter", "LinkAmount", 1, "100 %", nullptr},
      {"limiter", "LegacySmoothing", 1, "On", nullptr},
      // Switches show capitalised texts; harmonic weights a plain number and a blank.
      {"tobrelSpeakerEnhancer", "LowBandOnOff", 0, "Off", nullptr},
      {"tobrelSpeakerEnhancer", "SpeakerEq", 1, "On", nullptr},
      {"tobrelSpeakerEnhancer", "Harmonic3", 0.15000000596046448, "0.15 ", nullptr},
      {"tobrelSpeakerEnhancer", "LowBandVolume", 0, "-inf dB", nullptr},
      {"tobrelSpeakerEnhancer", "HighBandVolume", 0, "-inf dB", nullptr},
      {"tobrelSpeakerEnhancer", "HighBandVolume", 1, "0.0 dB", nullptr},
      {"tobrelSpeakerEnhancer", "Attenuation", 1, "0.0 dB", nullptr},
      {"tobrelSpeakerEnhancer", "LowpassFrequency", 999.4, "999 Hz", nullptr},
      {"tobrelSpeakerEnhancer", "LowpassFrequency", 999.5, "1.00 kHz", nullptr},
      {"tobrelSpeakerEnhancer", "CrossoverFrequency", 400, "400 Hz", nullptr},
      // Colour amounts in dB show as percentages of their range ends.
      {"saturator", "BaseDrive", 36, "100 %", nullptr},
      {"saturator", "BaseDrive", -18, "-50 %", nullptr},
      {"saturator", "BaseDrive", 0.1, "0.3 %", nullptr},
      {"saturator", "ColorDepth", 24, "100 %", nullptr},
      {"saturator", "PreDrive", 5, "5.0 dB", nullptr},
      {"saturator", "PreDrive", 9.96, "10 dB", nullptr},
      {"saturator", "PreDrive", -36, "-36 dB", nullptr},
      {"saturator", "ColorFrequency", 1000, "1.00 kHz", nullptr},
      {"saturator", "Type", 0, "Analog Clip", "Analog Clip"},
      {"saturator", "Type", 7, "Waveshaper", "Waveshaper"},
      // The clip modes show other texts than their enumeration strings.
      {"saturator", "PostClip", 0, "No Clip", "No Clip"},
      {"saturator", "PostClip", 1, "Soft Clip", "Soft Clip"},
      {"saturator", "PostClip", 2, "Hard Clip", "Hard Clip"},
      {"saturator", "Oversampling", 0, "Off", nullptr},
      {"brakel2", "SampleRate", 40000, "40.0 kHz", nullptr},
      {"brakel2", "BitDepth", 16, "16 ", nullptr},
      {"brakel2", "PostFilterValue", -4, "-4.00 ", nullptr},
      {"brakel2", "EcoProcessing", 1, "On", nullptr},
      {"phaser", "Modulation_Waveform", 9, "Random S&H", "S&H"},
      {"phaser", "Modulation_Waveform", 2, "Triangle Analog", "Tri A"},
      {"phaser", "Modulation_SyncedRate", 4, "2", nullptr},
      {"phaser", "Modulation_SyncedRate", 5, "1.5", nullptr},
      {"phaser", "Modulation_SyncedRate2", 21, "1/64", nullptr},
      {"phaser", "Modulation_EnvelopeAttack", 0.006000000052154064, "6.00 ms", nullptr},
      {"phaser", "Modulation_EnvelopeAmount", -1, "-1.00 ", nullptr},
      {"phaser", "Mode", 0, "Phaser", "Phaser"},
      {"phaser", "OutputGain", 1, "0.0 dB", nullptr},
      // The reverb's decay is stored in ms; two densities show other texts than their enumeration strings.
      {"reverb", "DecayTime", 1200, "1.20 s", nullptr},
      {"reverb", "DecayTime", 200, "200 ms", nullptr},
      {"reverb", "DecayTime", 60000, "60.0 s", nullptr},
      {"reverb", "RoomType", 0, "Sparse", "Sparse"},
      {"reverb", "RoomType", 1, "Low", "Low"},
      {"reverb", "RoomType", 2, "Mid", "Mid"},
      {"reverb", "SizeSmoothing", 2, "Fast", "Fast"},
      {"reverb", "HighFilterType", 1, "Lowpass", "Lowpass"},
      {"reverb", "MixReflect", 1, "0.0 dB", nullptr},
      {"reverb", "MixReflect", 0.029999999329447746, "-30 dB", nullptr},
      {"reverb", "MixDiffuse", 1.995300054550171, "6.0 dB", nullptr},
      {"reverb", "AllPassGain", 0.6000000238418579, "60 %", nullptr},
      {"reverb", "AllPassGain", 0.0010000000474974513, "0.1 %", nullptr},
      {"reverb", "AllPassSize", 0.05000000074505806, "5.0 %", nullptr},
      {"reverb", "MixDirect", 0.550000011920929, "55 %", nullptr},
      {"reverb", "SizeModFreq", 0.019999999552965164, "0.02 Hz", nullptr},
      {"reverb", "SizeModFreq", 8, "8.00 Hz", nullptr},
      {"reverb", "RoomSize", 100, "100.00 ", nullptr},
      {"channelEq", "HighpassOn", 1, "On", nullptr},
      {"channelEq", "LowShelfGain", 1, "0.0 dB", nullptr},
      {"channelEq", "LowShelfGain", 2, "6.0 dB", nullptr},
      {"channelEq", "LowShelfGain", 0.18, "-15 dB", nullptr},
      {"channelEq", "HighShelfGain", 5.6, "15 dB", nullptr},
      {"channelEq", "MidGain", 0.25, "-12 dB", nullptr},
      {"channelEq", "Gain", 4, "12 dB", nullptr},
      {"channelEq", "MidFrequency", 120, "120 Hz", nullptr},
      {"channelEq", "MidFrequency", 999.4, "999 Hz", nullptr},
      {"channelEq", "MidFrequency", 999.6, "1.00 kHz", nullptr},
      {"channelEq", "MidFrequency", 1500, "1.50 kHz", nullptr},
      {"channelEq", "MidFrequency", 7500, "7.50 kHz", nullptr},
      {"kesmar", "Amount", 0.20000000298023224, "20 %", nullptr},
      {"kesmar", "Amount", 0, "0.0 %", nullptr},
      {"kesmar", "NoiseBlend", 0.5, "50 %", nullptr},
      {"kesmar", "StereoWidth", 0.25, "25 %", nullptr},
      {"kesmar", "Frequency", 500, "500 Hz", nullptr},
      {"kesmar", "Frequency", 999.4, "999 Hz", nullptr},
      {"kesmar", "Frequency", 999.6, "1.00 kHz", nullptr},
      {"kesmar", "Frequency", 18000, "18.0 kHz", nullptr},
      {"kesmar", "FilterWidth", 1, "1.00 ", nullptr},
      {"kesmar", "FilterWidth", 0.10000000149011612, "0.10 ", nullptr},
      {"kesmar", "FilterWidth", 2.5, "2.50 ", nullptr},
      {"melodicSampler", "Volume", 0, "0.00 dB", nullptr},
      {"melodicSampler", "Voice_Gain", 1, "0.0 dB", nullptr},
      {"melodicSampler", "Voice_Gain", 0.0003162277571391314, "-70 dB", nullptr},
      {"melodicSampler", "Voice_Gain", 15.848933219909668, "24 dB", nullptr},
      {"melodicSampler", "Voice_Transpose", -48, "-48 st", nullptr},
      {"melodicSampler", "Voice_Transpose", 48, "48 st", nullptr},
      {"melodicSampler", "Voice_Detune", -0.5, "-50 ct", nullptr},
      {"melodicSampler", "Voice_Detune", 0, "0 ct", nullptr},
      {"melodicSampler", "Voice_VelocityToVolume", 1, "100 %", nullptr},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Attack", 9.999999747378752e-05, "0.10 ms", nullptr},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Attack", 20, "20.0 s", nullptr},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Decay", 0.6000000238418579, "600 ms", nullptr},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Release", 0.05000000074505806, "50.0 ms", nullptr},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Sustain", 0, "-inf dB", nullptr},
      {"melodicSampler", "Voice_AmplitudeEnvelope_SustainMode", 1, "Gate", "Gate"},
      {"melodicSampler", "Voice_Filter_Frequency", 22000, "22.0 kHz", nullptr},
      {"melodicSampler", "Voice_Filter_Frequency", 30, "30.0 Hz", nullptr},
      {"melodicSampler", "Voice_Filter_Resonance", 0.8999999761581421, "90 %", nullptr},
      {"melodicSampler", "Voice_Filter_Type", 0, "Low-Pass", "Low-Pass"},
      {"melodicSampler", "Voice_Filter_Slope", 1, "24", "24"},
      {"melodicSampler", "Voice_FilterEnvelope_On", 0, "Off", nullptr},
      {"melodicSampler", "Voice_Lfo_On", 1, "On", nullptr},
      {"melodicSampler", "Voice_Lfo_Rate", 1, "1.00 Hz", nullptr},
      {"melodicSampler", "Voice_Lfo_Rate", 30, "30.00 Hz", nullptr},
      {"melodicSampler", "Voice_Lfo_Type", 3, "Saw Down", "Saw Down"},
      {"melodicSampler", "Voice_PlaybackLength", 1, "100 %", nullptr},
      // A corrupt stored enumeration value shows as its number.
      {"autoFilter", "Filter_Type", 12, "12", "12"},
      {"autoFilter", "Filter_Type", 1e12, "2147483647", "2147483647"},
      // Rates outside the row show the nearest end.
      {"autoFilter", "Lfo_SyncedRate", 40, "1/64", nullptr},
      {"autoFilter", "Lfo_SyncedRate", -3, "8", nullptr},
      {"autoFilter", "Lfo_SahRate", 3, "1", nullptr},
      {"autoFilter", "Lfo_SahRate", -40, "1 / 64", nullptr},
  };
  for (const Case& c : cases)
  {
    const ParameterInfo& p = parameter(c.classId, c.id);
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.value));
    EXPECT_EQ(p.toDisplayString(c.value), c.display);
    EXPECT_EQ(p.toShortDisplayString(c.value), c.shortDisplay ? c.shortDisplay : c.display);
  }
}

TEST(ModelDefinitionsTest, ReadsTypedTextOnlyWhereTheRowAcceptsIt)
{
  struct Case
  {
    const char* classId;
    const char* id;
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"autoFilter", "Filter_Frequency", "12 kHz", 12000.0},
      {"autoFilter", "Filter_Frequency", "12", 20.0},
      {"autoFilter", "Filter_Frequency", "abc", std::nullopt},
      {"autoFilter", "Filter_Resonance", "150", 1.0},
      {"autoFilter", "Filter_VowelPitch", "40", 36.0},
      {"autoFilter", "Envelope_Release", "5", 0.004999999888241291},
      {"autoFilter", "Output", "6", 1.0},
      {"autoFilter", "InternalSideChainGain", "0.0001", 0.0003162277571391314},
      {"autoFilter", "Envelope_SahOn", "1", 1.0},
      {"autoFilter", "Filter_Type", "DJ", std::nullopt},
      {"autoFilter", "Filter_Type", "5", std::nullopt},
      {"autoFilter", "Lfo_SyncedRate", "4", std::nullopt},
      {"autoFilter", "Lfo_SahRate", "-4", std::nullopt},
      {"limiter", "Release", "5", 5.0},
      {"limiter", "Release", "1 s", 1000.0},
      {"limiter", "Release", "0", 0.009999999776482582},
      {"reverb", "DecayTime", "1500", 1500.0},
      {"reverb", "DecayTime", "100", 200.0},
      {"reverb", "MixDirect", "50", 0.5},
      {"reverb", "MixReflect", "0", 1.0},
      {"reverb", "MixReflect", "-60", 0.029999999329447746},
      {"reverb", "RoomType", "Sparse", std::nullopt},
      {"channelEq", "LowShelfGain", "-200", 0.18000000715255737},
      {"channelEq", "Gain", "40", 4.0},
      {"channelEq", "MidFrequency", "1.5", 120.0},
      {"channelEq", "MidFrequency", "2000", 2000.0},
      {"channelEq", "MidFrequency", "k", std::nullopt},
      {"channelEq", "HighpassOn", "2", 1.0},
      {"channelEq", "HighpassOn", "on", std::nullopt},
      {"kesmar", "Amount", "150", 1.0},
      {"kesmar", "Frequency", "2", 20.0},
      {"kesmar", "Frequency", "2 kHz", 2000.0},
      {"kesmar", "FilterWidth", "3", 2.5},
      {"kesmar", "FilterWidth", "0.004", 0.10000000149011612},
      {"kesmar", "FilterWidth", "x", std::nullopt},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.id) + " '" + c.text + "'");
    EXPECT_EQ(parameter(c.classId, c.id).fromString(c.text), c.value);
  }
}

TEST(ModelDefinitionsTest, LinearPositionsOfWorkedValues)
{
  struct Case
  {
    const char* classId;
    const char* id;
    double value;
    double linear;
    double tolerance;
  };
  const Case cases[] = {
      {"autoFilter", "Filter_Frequency", 10000, 0.8996566534042358, 0.0},
      {"autoFilter", "Filter_DjControl", 0, 0.5, 0.0},
      {"autoFilter", "Lfo_Amount", 0.25, 0.5, 0.0},
      {"autoFilter", "Lfo_Time", 1, 0.19739, 5e-6},
      {"autoFilter", "Lfo_Frequency", 1, 0.35995, 5e-6},
      {"autoFilter", "Envelope_Amount", 0, 0.5, 0.0},
      {"autoFilter", "Envelope_Attack", 0.0010000000474974513, 0.25084150, 5e-8},
      {"autoFilter", "Envelope_Release", 0.25, 0.47415632, 5e-8},
      {"autoFilter", "SideChainEq_Freq", 200, 0.30526784, 5e-8},
      {"autoFilter", "SideChainEq_Q", 0.7071067690849304, 0.40856707, 5e-8},
      {"autoFilter", "InternalSideChainGain", 1, 0.06307704, 5e-8},
      {"autoFilter", "HostVisualisationRate", 0.019999999552965164, 0.019999999552965164, 0.0},
      {"autoFilter", "Filter_VowelPitch", -12, -12, 0.0},
      {"fakeAudioEffect", "Volume", 1, 0.5, 0.0},
      {"fakeAudioEffect", "Gain", -12, 0, 0.0},
      {"fakeInstrument", "Log10Param", 0.05000000074505806, 0.35557, 5e-6},
      {"fakeInstrument", "Voice_AmpEnvelope_AttackTime", 0.019999999552965164, 0.17783, 5e-6},
      {"fakeInstrument", "SampleGain", 1, 0.50115, 5e-6},
      {"fakeInstrument", "Voice_Oscillator1_Detune", 0, 0.5, 0.0},
      {"limiter", "Release", 0.009999999776482582, 0.0, 1e-7},
      {"limiter", "Release", 1, 0.36515, 5e-5},
      {"limiter", "Release", 100, 0.73030, 5e-5},
      {"limiter", "Release", 3000, 1.0, 1e-7},
      {"limiter", "Ceiling", -24, 0.0, 0.0},
      {"limiter", "Ceiling", -12, 0.18820, 5e-5},
      {"limiter", "Ceiling", 0, 1.0, 0.0},
      {"limiter", "MaximizeThreshold", -12, 0.18820, 5e-5},
      {"limiter", "MaximizeOutput", -12, 0.5, 0.0},
      {"limiter", "Gain", 0, 0.5, 0.0},
      {"tobrelSpeakerEnhancer", "CrossoverFrequency", 203, 0.73815, 5e-6},
      {"tobrelSpeakerEnhancer", "HighpassFrequency", 131, 0.56905, 5e-6},
      {"tobrelSpeakerEnhancer", "LowpassFrequency", 200, 0.54102, 5e-6},
      {"tobrelSpeakerEnhancer", "ProcessedBandVolume", 1.3645999431610107, 0.55606, 5e-6},
      {"tobrelSpeakerEnhancer", "ProcessedBandVolume", 0.0625, 0.0, 0.0},
      {"tobrelSpeakerEnhancer", "ProcessedBandVolume", 16, 1.0, 0.0},
      {"tobrelSpeakerEnhancer", "Gain", 2, 0.066667, 5e-6},
      {"saturator", "ColorFrequency", 1000, 0.5458, 5e-5},
      {"saturator", "BaseDrive", 0, 0.5, 0.0},
      {"brakel2", "SampleRate", 1000, 0.3287, 5e-5},
      {"brakel2", "SampleRate", 20, 0.0, 0.0},
      {"brakel2", "SampleRate", 40000, 1.0, 1e-7},
      {"brakel2", "PostFilterValue", 0, 0.5, 0.0},
      {"phaser", "Modulation_Frequency", 0.009999999776482582, 0.0, 1e-7},
      {"phaser", "Modulation_Frequency", 0.20000000298023224, 0.3612, 5e-5},
      {"phaser", "Modulation_Frequency", 1, 0.5552, 5e-5},
      {"phaser", "Modulation_Frequency", 40, 1.0, 1e-7},
      {"phaser", "Modulation_EnvelopeAttack", 0.006000000052154064, 0.1973, 5e-5},
      {"phaser", "Modulation_DutyCycle", 0, 0.5, 0.0},
      {"phaser", "OutputGain", 1, 0.70711, 5e-6},
      {"channelEq", "MidGain", 1, 0.5, 0.0},
      {"channelEq", "Gain", 1, 0.5, 0.0},
      {"channelEq", "LowShelfGain", 1, 0.49884, 5e-6},
      {"channelEq", "HighShelfGain", 1, 0.49884, 5e-6},
      {"channelEq", "MidFrequency", 1500, 0.61079, 5e-6},
      {"kesmar", "Frequency", 500, 0.47320, 5e-6},
      {"kesmar", "FilterWidth", 1, 0.375, 5e-8},
      {"kesmar", "Amount", 0.20000000298023224, 0.20000000298023224, 5e-8},
      {"kesmar", "StereoWidth", 0.25, 0.25, 0.0},
      {"melodicSampler", "Voice_Gain", 1, 0.5012, 5e-5},
      {"melodicSampler", "Volume", 0, 0.5, 0.0},
      {"melodicSampler", "Voice_Transpose", -12, -12, 0.0},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Attack", 9.999999747378752e-05, 0.0, 5e-7},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Decay", 0.6000000238418579, 0.58143, 5e-5},
      {"melodicSampler", "Voice_AmplitudeEnvelope_Release", 0.05000000074505806, 0.35557, 5e-5},
      {"melodicSampler", "Voice_Filter_Frequency", 1000, 0.53149, 5e-5},
      {"melodicSampler", "Voice_Lfo_Rate", 1, 0.32079, 5e-5},
      {"melodicSampler", "Voice_Lfo_Rate", 30, 1.0, 5e-7},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.value));
    EXPECT_NEAR(parameter(c.classId, c.id).userToLinear(c.value), c.linear, c.tolerance);
  }
  const ParameterInfo& frequency = parameter("autoFilter", "Filter_Frequency");
  EXPECT_NEAR(frequency.linearToUser(0.8996566534042358), 10000.0, 0.01);
  EXPECT_NEAR(frequency.linearToUser(0.5), 632.4554, 0.001);
  EXPECT_EQ(frequency.toDisplayString(frequency.linearToUser(0.5)), "632 Hz");
  EXPECT_NEAR(parameter("channelEq", "MidFrequency").linearToUser(0.5), 948.68, 0.01);
  EXPECT_NEAR(parameter("kesmar", "Frequency").linearToUser(0.5), 600.0, 0.001);
  const ParameterInfo& transpose = parameter("melodicSampler", "Voice_Transpose");
  EXPECT_EQ(transpose.linearToUser(2.5), 3.0);
  EXPECT_EQ(transpose.linearToUser(-2.5), -3.0);
  EXPECT_NEAR(parameter("melodicSampler", "Voice_AmplitudeEnvelope_Sustain").linearToUser(0.5), 0.0625, 1e-6);
  const ParameterInfo& type = parameter("autoFilter", "Filter_Type");
  EXPECT_EQ(type.valueConverter().linearToUser(1.5), 2.0);
  EXPECT_EQ(type.valueConverter().linearToUser(-0.5), -1.0);
  EXPECT_NEAR(parameter("saturator", "ColorFrequency").linearToUser(0.5), 745.0, 0.5);
  EXPECT_EQ(parameter("saturator", "PostClip").linearToUser(1.5), 2.0);
  EXPECT_EQ(parameter("saturator", "Oversampling").linearToUser(0.5), 1.0);
  EXPECT_EQ(parameter("saturator", "Oversampling").linearToUser(0.4999), 0.0);
  EXPECT_NEAR(parameter("brakel2", "SampleRate").linearToUser(0.5), 3986.6, 0.05);
  EXPECT_NEAR(parameter("brakel2", "Jitter").linearToUser(0.5), 0.25, 1e-7);
  EXPECT_EQ(parameter("brakel2", "BitDepth").linearToUser(7.5), 8.0);
  EXPECT_EQ(parameter("brakel2", "BitDepth").linearToUser(7.49), 7.0);
  EXPECT_EQ(parameter("brakel2", "EcoProcessing").linearToUser(0.5), 1.0);
  EXPECT_EQ(parameter("phaser", "Notches").linearToUser(3.5), 4.0);
  EXPECT_NEAR(parameter("phaser", "OutputGain").linearToUser(0.5), 0.5, 1e-7);
}

// What a display shows, typed back in, shows again the same (a shown "-0.0"
// may come back as "0.0").
TEST(ModelDefinitionsTest, DisplayParseDisplayIsAFixedPoint)
{
  std::mt19937 random(40);
  SCOPED_TRACE("seed 40");
  const auto sameShown = [](std::string a, std::string b) {
    for (std::string* s : {&a, &b})
      if (s->starts_with("-0") && s->find_first_of("123456789") == std::string::npos)
        s->erase(0, 1);
    return a == b;
  };
  for (const std::string& classId : kModelDevices)
    for (const ParameterInfo& p : deviceDefinitionFor(classId).parameterDefinitions)
    {
      std::vector<double> values{p.minValue(), p.maxValue(), p.defaultValue()};
      for (int i = 0; i < 20; ++i)
        values.push_back(p.linearToUser(std::uniform_real_distribution<double>(p.minLinearValue(),
                                                                               p.maxLinearValue())(random)));
      for (const double value : values)
      {
        const std::string shown = p.toDisplayString(value);
        const std::optional<double> read = p.fromString(shown);
        if (!read)
          continue;
        SCOPED_TRACE(classId + "/" + p.id() + " '" + shown + "'");
        EXPECT_TRUE(sameShown(p.toDisplayString(*read), shown)) << p.toDisplayString(*read);
      }
    }
}

enum class Incomplete : std::int32_t
{
  First = 0,
  Second = 1,
};
} // namespace

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<Incomplete> = 2;

namespace
{
// An enumeration leaf that names only its first enumerator.
struct HalfNamed : vantrel::devicekit::AutomatableProperty<Incomplete>
{
  HalfNamed() { valueNames = {{Incomplete::First, "First"}}; }
};

TEST(ModelDefinitionsTest, AnEnumeratorWithoutAnItemNameIsAnOutOfRangeError)
{
  try
  {
    detail::enumItemsForDescription(HalfNamed());
    FAIL() << "no error";
  }
  catch (const std::out_of_range& error)
  {
    EXPECT_STREQ(error.what(), "map::at:  key not found");
  }
}

TEST(ModelDefinitionsTest, TheIdModelHoldsEveryLeafIncludingNonParameters)
{
  std::vector<std::string> ids;
  vantrel::devicekit::PropertyIdModel<vantrel::devices::fake::model::Instrument> model{
      vantrel::devicekit::InitializeIds{}};
  model.visitProperties([&](const auto& leaf) { ids.push_back(leaf.id()); });
  EXPECT_THAT(ids,
              ::testing::ElementsAreArray(
                  {"Voice_Oscillator1_On", "Voice_Oscillator1_Transpose", "Voice_Oscillator1_Detune",
                   "Voice_Oscillator1_Shape", "Voice_Oscillator1_Gain", "Voice_Oscillator2_On",
                   "Voice_Oscillator2_Transpose", "Voice_Oscillator2_Detune", "Voice_Oscillator2_Shape",
                   "Voice_Oscillator2_Gain", "Voice_AmpEnvelope_AttackTime", "Voice_AmpEnvelope_DecayTime",
                   "Voice_AmpEnvelope_Sustain", "Voice_AmpEnvelope_ReleaseTime", "Voice_AmpEnvelope_Slope",
                   "Voice_DummyEnvelope_DecayTime", "Voice_Glide", "Voice_AmpModulation", "Volume", "SampleGain",
                   "Log10Param", "MonoPoly", "AlwaysOn", "SecretMode", "VisualizationOn", "Data_BlobA",
                   "Data_BlobB", "Data_BlobC", "Data_Sample"}));

  std::vector<std::string> filterIds;
  vantrel::devicekit::PropertyIdModel<vantrel::devices::auto_filter2::model::AutoFilter2> filter{
      vantrel::devicekit::InitializeIds{}};
  filter.visitProperties([&](const auto& leaf) { filterIds.push_back(leaf.id()); });
  ASSERT_EQ(filterIds.size(), 47u);
  EXPECT_EQ(filterIds.back(), "VisualizationOn");
  for (const std::string& classId : kModelDevices)
    for (const ParameterInfo& p : deviceDefinitionFor(classId).parameterDefinitions)
      EXPECT_NE(p.id(), "VisualizationOn");
}

} // namespace
