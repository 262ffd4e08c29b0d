// The least forms of the device records the song model keeps: the wavetable's
// modulation sources with their stored numbers, and the visualisation records
// with their equality and printed form.

#include "vantrel/devices/auto_filter2/AutoFilter2Visualization.h"
#include "vantrel/devices/drum_sampler/DrumSamplerVisualization.h"
#include "vantrel/devices/fake/audio_effect/FakeAudioEffectVisualization.h"
#include "vantrel/devices/fake/instrument/FakeInstrumentVisualization.h"
#include "vantrel/devices/wavetable/ModulationSource.h"
#include "vantrel/devices/wavetable/WavetableVisualization.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <type_traits>

namespace vantrel::devices
{
namespace
{

template <class T>
std::string printed(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

TEST(ModulationSourceTest, SourcesKeepTheirStoredNumbersInOrder)
{
  using wavetable::ModulationSource;
  const std::pair<ModulationSource, std::string> sources[] = {
      {ModulationSource::AmpEnvelope, "AmpEnvelope"},
      {ModulationSource::Envelope2, "Envelope2"},
      {ModulationSource::Envelope3, "Envelope3"},
      {ModulationSource::LfoA, "LfoA"},
      {ModulationSource::LfoB, "LfoB"},
      {ModulationSource::MidiVelocity, "MidiVelocity"},
      {ModulationSource::MidiNote, "MidiNote"},
      {ModulationSource::MidiPitchBend, "MidiPitchBend"},
      {ModulationSource::MidiChannelPressure, "MidiChannelPressure"},
      {ModulationSource::MidiModWheel, "MidiModWheel"},
      {ModulationSource::RandomOnNoteOn, "RandomOnNoteOn"},
      {ModulationSource::MidiPerNotePitchBend, "MidiPerNotePitchBend"},
      {ModulationSource::MidiPerNoteCC74, "MidiPerNoteCC74"},
  };
  ASSERT_EQ(std::size(sources), wavetable::kNumUserModulationSources);
  for (size_t i = 0; i < std::size(sources); ++i)
  {
    EXPECT_EQ(static_cast<size_t>(sources[i].first), i);
    EXPECT_EQ(printed(sources[i].first), sources[i].second);
  }
  EXPECT_EQ(printed(ModulationSource(13)), "ModulationSource(13)");
}

TEST(VisualizationRecordTest, RecordsCompareFieldByFieldAndPrintTheirFields)
{
  const auto_filter2::VisualizationData filter{0.5f, -1.0f, 0.25f};
  EXPECT_EQ(filter, (auto_filter2::VisualizationData{0.5f, -1.0f, 0.25f}));
  EXPECT_NE(filter, (auto_filter2::VisualizationData{0.5f, -1.0f, 0.0f}));
  EXPECT_EQ(printed(filter), "VisualizationData{modulatedParameterL: 0.5, modulatedParameterR: -1, clipStatus: 0.25}");

  const fake::audio_effect::VisualizationData on{42, 1};
  const fake::audio_effect::VisualizationData off{42, std::nullopt};
  EXPECT_NE(on, off);
  EXPECT_NE(on, (fake::audio_effect::VisualizationData{43, 1}));
  EXPECT_EQ(off, (fake::audio_effect::VisualizationData{42, std::nullopt}));
  EXPECT_EQ(printed(on), "VisualizationData{source: 42, value: 1}");
  EXPECT_EQ(printed(off), "VisualizationData{source: 42, value: <nullopt>}");
  // Each test device has a record type of its own.
  EXPECT_FALSE((std::is_same_v<fake::audio_effect::VisualizationData, fake::instrument::VisualizationData>));

  EXPECT_EQ(drum_sampler::VisualizationData(), drum_sampler::VisualizationData());
  EXPECT_EQ(printed(wavetable::RealtimeVisualizationData()), "RealtimeVisualizationData{}");
}

} // namespace
} // namespace vantrel::devices
