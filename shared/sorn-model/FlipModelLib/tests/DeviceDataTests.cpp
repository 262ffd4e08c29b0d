// Per-device data: sample URIs, the test instrument's string, visualiser
// counts and visualisation records; the wavetable synthesizer's sprites and
// its modulation matrix with its ranges, its rows and its validation.

#include "BinaryDocumentForm.h"
#include "SongModelTestSupport.h"
#include "flip/Document.h"
#include "vantrel/flip_model/ChangeInspection.h"
#include "vantrel/flip_model/FAutoFilterData.h"
#include "vantrel/flip_model/FDrumSamplerData.h"
#include "vantrel/flip_model/FFakeAudioEffectData.h"
#include "vantrel/flip_model/FFakeInstrumentData.h"
#include "vantrel/flip_model/FMelodicSamplerData.h"
#include "vantrel/flip_model/FWavetableSynthData.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using devices::wavetable::ModulationSource;
using flip_model_test::RecordingRequireHook;
using flip_model_test::SongDocument;
using flip_model_test::validationError;
using Values = FModulationAmounts::Values;

const std::string kEmptyUriRequirement = "(!(oUri.has_value()) || (!oUri->empty()))";
const std::string kAmountRule =
    "isValidModulationAmount( targetId, devices::wavetable::ModulationSource(amount.index()), amount.value())";

template <class Data>
void checkSampleUri()
{
  Data data;
  EXPECT_EQ(data.sampleUri(), estd::nullopt);

  const network::uri sample("file:///samples/kick.wav");
  data.setSampleUri(sample);
  EXPECT_EQ(data.sampleUri(), sample);
  EXPECT_EQ(data.sampleUriRef(), sample);

  data.setSampleUri(estd::nullopt);
  EXPECT_EQ(data.sampleUri(), estd::nullopt);
  EXPECT_TRUE(data.sampleUriRef().value().empty());

  RecordingRequireHook hook;
  data.setSampleUri(network::uri());
  EXPECT_EQ(hook.failures, std::vector<std::string>{kEmptyUriRequirement});
  EXPECT_EQ(data.sampleUri(), estd::nullopt);
}

TEST(SamplerDataTest, AnEmptyUriMeansNoSampleAndAGivenUriMustNotBeEmpty)
{
  checkSampleUri<FDrumSamplerData>();
  checkSampleUri<FMelodicSamplerData>();
}

TEST(FakeInstrumentDataTest, OnlyTheExactTextInvalidIsRefused)
{
  for (const std::string text : {"", "Invalid", "invalid ", "valid"})
  {
    RecordingRequireHook hook;
    FFakeInstrumentData data;
    data.setBlobB(text);
    EXPECT_TRUE(hook.failures.empty()) << text;
    EXPECT_EQ(data.blobB(), text);
  }
  RecordingRequireHook hook;
  FFakeInstrumentData data;
  data.setBlobB("invalid");
  EXPECT_EQ(hook.failures, std::vector<std::string>{"blobB != \"invalid\""});
}

TEST(FakeInstrumentDataDeathTest, TheTextInvalidStopsWithoutAHook)
{
  FFakeInstrumentData data;
  VANTREL_EXPECT_ASSERTION_DEATH(data.setBlobB("invalid"), "Model requirement violation: blobB != \"invalid\"");
}

// A new part has no visualiser open and no record. Each distinct record
// notifies once with the previous and the new one (present against absent
// counts as different); setting an equal record notifies nobody.
template <class Data>
void checkVisualization(Data& data, const std::vector<typename Data::OptionalVisualizationData::value_type>& records)
{
  using Optional = typename Data::OptionalVisualizationData;
  EXPECT_FALSE(data.visualizerCount().isVisualizerActive());
  EXPECT_EQ(data.visualizationData(), estd::nullopt);

  std::vector<std::pair<Optional, Optional>> changes;
  const auto connection = data.visualizationDataRef().connect([&](const Optional& previous, const Optional& current)
                                                              { changes.emplace_back(previous, current); });
  std::vector<std::pair<Optional, Optional>> expected;
  Optional previous;
  for (const auto& record : records)
  {
    data.visualizationDataRef().setValue(Optional(record));
    data.visualizationDataRef().setValue(Optional(record));
    EXPECT_EQ(data.visualizationData(), Optional(record));
    expected.emplace_back(previous, Optional(record));
    previous = Optional(record);
  }
  data.visualizationDataRef().setValue(Optional());
  expected.emplace_back(previous, Optional());
  EXPECT_EQ(changes, expected);
}

TEST(DeviceDataTest, AnEqualVisualizationRecordNotifiesNobody)
{
  FAutoFilterData autoFilter;
  checkVisualization(autoFilter, {{0.25f, 0.5f, 0.0f}, {0.25f, 0.5f, 1.0f}});
  FDrumSamplerData drumSampler;
  checkVisualization(drumSampler, {{}});

  flip::Default tag;
  for (FFakeAudioEffectData* audioEffect : {new FFakeAudioEffectData(), new FFakeAudioEffectData(tag)})
  {
    checkVisualization(*audioEffect, {{7, 1}, {7, std::nullopt}, {8, std::nullopt}});
    delete audioEffect;
  }
  FFakeInstrumentData instrument(tag);
  checkVisualization(instrument, {{9, std::nullopt}, {9, 1}});
  EXPECT_EQ(instrument.blobB(), "");

  FWavetableSynthData wavetable;
  checkVisualization(wavetable, {{}});
}

TEST(WavetableSynthDataTest, TheTwoConstructorsGiveTheDefaultSpriteOrNone)
{
  const std::string defaultSprite = "vantrel:/device-resources/wavetable-sprites/Basic%20Shapes";
  const FWavetableSynthData made;
  ASSERT_TRUE(made.spriteUri1().has_value());
  EXPECT_EQ(made.spriteUri1()->string(), defaultSprite);
  EXPECT_EQ(made.spriteUri2()->string(), defaultSprite);
  EXPECT_EQ(made.modulationMatrixRef().begin(), made.modulationMatrixRef().end());
  EXPECT_FALSE(made.visualizerCount().isVisualizerActive());

  flip::Default tag;
  const FWavetableSynthData read(tag);
  EXPECT_EQ(read.spriteUri1(), estd::nullopt);
  EXPECT_EQ(read.spriteUri2(), estd::nullopt);
}

TEST(WavetableSynthDataTest, SpriteUrisAreEmptyForNoneAndAGivenUriMustNotBeEmpty)
{
  FWavetableSynthData data;
  const network::uri sprite("vantrel:/device-resources/wavetable-sprites/White%20Noise");
  data.setSpriteUri2(sprite);
  EXPECT_EQ(data.spriteUri2(), sprite);
  data.setSpriteUri1(estd::nullopt);
  EXPECT_EQ(data.spriteUri1(), estd::nullopt);
  EXPECT_TRUE(data.spriteUri1Ref().value().empty());
  EXPECT_EQ(data.spriteUri2Ref(), sprite);

  RecordingRequireHook hook;
  data.setSpriteUri1(network::uri());
  data.setSpriteUri2(network::uri());
  EXPECT_EQ(hook.failures, (std::vector<std::string>{kEmptyUriRequirement, kEmptyUriRequirement}));
}

TEST(WavetableSynthDataTest, ThereAre52CaseSensitiveTargets)
{
  EXPECT_EQ(validWavetableModulationTargetIds().size(), 52u);
  const std::pair<std::string, bool> cases[] = {
      {"Voice_Filter1_Frequency", true},
      {"Voice_Oscillator2_Wavetables_WavePosition", true},
      {"Voice_Modulators_Envelope3_Values_Final", true},
      {"Voice_Modulators_Lfo2_Time_UnifiedRateModulation", true},
      {"Voice_Global_Glide", true},
      {"voice_filter1_frequency", false},
      {"Voice_Filter1_Type", false},
      {"Voice_Filter1_Frequency ", false},
      {"Voice_Oscillator1_Pitch_Transpose", false},
      {"", false},
  };
  for (const auto& [id, valid] : cases)
    EXPECT_EQ(isValidWavetableModulationTarget(id), valid) << id;
}

// The present rows of the matrix by target id.
std::map<std::string, Values> rowsOf(const FWavetableSynthData& data)
{
  std::map<std::string, Values> rows;
  for (auto it = data.modulationMatrixRef().begin(); it != data.modulationMatrixRef().end(); ++it)
  {
    if (!it.removed())
    {
      EXPECT_TRUE(rows.emplace(mapKeyToString(it.key()), it->values()).second);
    }
  }
  return rows;
}

TEST(WavetableSynthDataTest, AmountsLieWithinTheirTargetsAndSourcesRange)
{
  struct Case
  {
    std::string target;
    ModulationSource source;
    double amount;
    bool accepted;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"Voice_Oscillator1_Pan", ModulationSource::AmpEnvelope, 1.0, true},
      {"Voice_Oscillator1_Pan", ModulationSource::MidiPerNoteCC74, -1.0, true},
      {"Voice_Oscillator1_Pan", ModulationSource::MidiNote, 0.5, true},
      {"Voice_Oscillator1_Pan", ModulationSource::LfoA, 1.5, false},
      {"Voice_Global_Glide", ModulationSource::RandomOnNoteOn, -1.0000001, false},
      {"Voice_Filter1_Frequency", ModulationSource::MidiNote, 0.1, true},
      {"Voice_Filter1_Frequency", ModulationSource::MidiNote, -0.1, true},
      {"Voice_Filter1_Frequency", ModulationSource::MidiNote, 0.11, false},
      {"Voice_Filter2_Frequency", ModulationSource::MidiNote, -0.11, false},
      {"Voice_Filter2_Frequency", ModulationSource::MidiVelocity, 1.0, true},
      {"Voice_Filter2_Resonance", ModulationSource::MidiNote, 1.0, true},
      {"Voice_Filter1_Frequency", ModulationSource::LfoB, nan, false},
  };
  SongDocument song;
  auto& data = dynamic_cast<FWavetableSynthData&>(*song.masterTrack().components().emplace<FWavetableSynthData>());
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.target + " " + std::to_string(static_cast<int>(c.source)) + " " + std::to_string(c.amount));
    const auto [lowest, highest] = modulationAmountRange(c.target, c.source);
    EXPECT_EQ(lowest <= c.amount && c.amount <= highest, c.accepted);

    Values amounts{};
    amounts[static_cast<size_t>(c.source)] = c.amount;
    data.clearModulationMatrix();
    RecordingRequireHook hook;
    data.setModulationAmounts(c.target, amounts);
    EXPECT_EQ(hook.failures, c.accepted ? std::vector<std::string>{} : std::vector{kAmountRule});
    // A hook let the row in: validation refuses it. A NaN never gets in.
    EXPECT_EQ(validationError(data), c.accepted || std::isnan(c.amount) ? "" : kAmountRule);
    EXPECT_EQ(rowsOf(data).size(), std::isnan(c.amount) ? 0u : 1u);
  }
}

TEST(WavetableSynthDataTest, SettingATargetReplacesItsRowAndZeroAmountsRemoveIt)
{
  SongDocument song;
  auto& data = dynamic_cast<FWavetableSynthData&>(*song.masterTrack().components().emplace<FWavetableSynthData>());
  song.document.commit();

  // Zero amounts for a target without a row change nothing.
  data.setModulationAmounts("Voice_Unison_Amount", Values{});
  EXPECT_FALSE(data.modulationMatrixRef().changed());

  const Values first = {0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.25};
  const Values second = {0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  data.setModulationAmounts("Voice_Unison_Amount", first);
  data.setModulationAmounts("Voice_Unison_Amount", second);
  data.setModulationAmounts("Voice_Filter1_Morph", first);
  EXPECT_EQ(rowsOf(data),
            (std::map<std::string, Values>{{"Voice_Unison_Amount", second}, {"Voice_Filter1_Morph", first}}));
  EXPECT_EQ(validationError(data), "");
  song.document.commit();

  // Equal amounts still make a new row object.
  const FModulationAmounts* before = &*data.modulationMatrixRef().begin();
  data.setModulationAmounts("Voice_Filter1_Morph", first);
  size_t entries = 0;
  for (auto it = data.modulationMatrixRef().begin(); it != data.modulationMatrixRef().end(); ++it, ++entries)
  {
    if (!it.removed())
    {
      EXPECT_NE(&*it, before);
    }
  }
  EXPECT_EQ(entries, 3u);
  song.document.commit();

  // Negative zeros are zeros.
  Values negativeZeros{};
  negativeZeros.fill(-0.0);
  data.setModulationAmounts("Voice_Unison_Amount", negativeZeros);
  EXPECT_EQ(rowsOf(data), (std::map<std::string, Values>{{"Voice_Filter1_Morph", first}}));
  song.document.commit();

  data.clearModulationMatrix();
  EXPECT_TRUE(rowsOf(data).empty());
  song.document.commit();
  data.clearModulationMatrix();
  EXPECT_FALSE(data.modulationMatrixRef().changed());
}

TEST(WavetableSynthDataTest, ValidationRefusesRowsThatBypassedTheSetter)
{
  struct Case
  {
    std::string target;
    Values amounts;
    std::string error;
  };
  Values big{};
  big[3] = 2.0;
  Values negativeZeros{};
  negativeZeros.fill(-0.0);
  const Case cases[] = {
      {"Voice_Global_AmpModulation", {0.5}, ""},
      {"Voice_Global_AmpModulation", Values{}, "modulationAmounts != FModulationAmounts::Values{}"},
      {"Voice_Global_AmpModulation", negativeZeros, "modulationAmounts != FModulationAmounts::Values{}"},
      {"Voice_Global_AmpModulation", big, kAmountRule},
      {"Voice_Global_Volume", {0.5}, "isValidWavetableModulationTarget(targetId)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.target + " " + c.error);
    SongDocument song;
    auto& data = dynamic_cast<FWavetableSynthData&>(*song.masterTrack().components().emplace<FWavetableSynthData>());
    data.modulationMatrix_MUTABLE().emplace(flip::KeyBlob(c.target))->setValues(c.amounts);
    EXPECT_EQ(validationError(data), c.error);
  }
}

TEST(WavetableSynthDataDeathTest, AnUnknownTargetStopsWithoutAHook)
{
  SongDocument song;
  auto& data = dynamic_cast<FWavetableSynthData&>(*song.masterTrack().components().emplace<FWavetableSynthData>());
  VANTREL_EXPECT_ASSERTION_DEATH(data.setModulationAmounts("Voice_Filter1_Type", Values{0.5}),
                                 "Model requirement violation: isValidWavetableModulationTarget\\(targetId\\)");
}

TEST(WavetableSynthDataTest, TheMatrixAndSpritesComeBackFromTheBinaryDocumentForm)
{
  SongDocument song;
  auto& data = dynamic_cast<FWavetableSynthData&>(*song.masterTrack().components().emplace<FWavetableSynthData>());
  data.setSpriteUri2(network::uri("vantrel:/device-resources/wavetable-sprites/Sapphire"));
  const std::map<std::string, Values> rows = {
      {"Voice_Oscillator1_Pitch_PitchModulation", {0.5, -1.0, 0, 0, 0, 0, 0.125, 0, 0, 0, 0, 0, 1.0}},
      {"Voice_Filter2_Frequency", {0, 0, 0, 0, 0, 0, -0.1, 0, 0, 0, 0, 0, 0}},
      {"Voice_Modulators_Amount", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e-9}},
  };
  for (const auto& [target, amounts] : rows)
    data.setModulationAmounts(target, amounts);
  data.visualizerCount().inc();
  song.document.commit();

  const flip::BackEndIR reread = flip_model_test::fromBinary(flip_model_test::toBinary(song.document.write()));
  SongDocument copy;
  copy.document.read(reread);
  copy.document.commit();
  const auto& copied = copy.masterTrack().component<FWavetableSynthData>();
  EXPECT_EQ(rowsOf(copied), rows);
  EXPECT_EQ(copied.spriteUri1(), data.spriteUri1());
  EXPECT_EQ(copied.spriteUri2()->string(), "vantrel:/device-resources/wavetable-sprites/Sapphire");
  EXPECT_EQ(validationError(copied), "");
}

} // namespace
} // namespace vantrel::flip_model
