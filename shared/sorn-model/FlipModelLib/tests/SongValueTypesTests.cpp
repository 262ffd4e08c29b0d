// The small value types of the song model: launch quantisation lengths, the
// melodic layout names, labels, URIs, 128-flag sets, view data, visualiser
// counts and the typed parts of tracks, devices and chains.

#include "SongModelTestSupport.h"
#include "flip/Document.h"
#include "flip/Transaction.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FAudioMeter.h"
#include "vantrel/flip_model/FBitset.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/FLabel.h"
#include "vantrel/flip_model/FMidiInputMode.h"
#include "vantrel/flip_model/FMidiTrackState.h"
#include "vantrel/flip_model/FParametersBase.h"
#include "vantrel/flip_model/FParametersDynamic.h"
#include "vantrel/flip_model/FSends.h"
#include "vantrel/flip_model/FSong.h"
#include "vantrel/flip_model/FTrack.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/flip_model/FViewData.h"
#include "vantrel/flip_model/FVisualizerCount.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/testing/DeathTest.h"

#include <bitset>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using flip_model_test::memberNamed;
using flip_model_test::RecordingRequireHook;
using flip_model_test::SongDocument;
using flip_model_test::songModel;
using flip_model_test::validationError;

TEST(QuantizationInBeatsTest, EachQuantizationGivesItsStepLength)
{
  using Q = LaunchQuantization;
  struct Case
  {
    Q quantization;
    double barLength;
    double expected;
  };
  const Case cases[] = {
      {Q::kNone, 4, 0},
      {Q::kEightBars, 4, 32},
      {Q::kFourBars, 4, 16},
      {Q::kTwoBars, 3, 6},
      {Q::kBar, 4, 4},
      {Q::kBar, 3, 3},
      {Q::kHalf, 3, 2},
      {Q::kHalfTriplet, 4, 4.0 / 3.0},
      {Q::kQuarter, 4, 1},
      {Q::kQuarterTriplet, 4, 2.0 / 3.0},
      {Q::kEighth, 4, 0.5},
      {Q::kEighthTriplet, 4, 1.0 / 3.0},
      {Q::kSixteenth, 4, 0.25},
      {Q::kSixteenthTriplet, 7, 1.0 / 6.0},
      {Q::kThirtySecondth, 4, 0.125},
      {static_cast<Q>(14), 4, 0},
      {static_cast<Q>(-1), 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quantizationInBeats(c.quantization, time::Beats(c.barLength)).value(), c.expected)
        << static_cast<int>(c.quantization) << " with a bar of " << c.barLength;
}

TEST(MelodicLayoutModeTest, NamesComeFromTheDeclaredEnum)
{
  songModel();
  EXPECT_EQ(melodicLayoutModeName(MelodicLayoutMode::kInKey), "inKey");
  EXPECT_EQ(melodicLayoutModeName(MelodicLayoutMode::kChromatic), "chromatic");
  for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{0, "chromatic"}, {1, "inKey"}, {2, ""}})
  {
    std::ostringstream stream;
    stream << static_cast<MelodicLayoutMode>(value);
    EXPECT_EQ(stream.str(), text) << value;
  }
}

TEST(FLabelTest, ColourRulesDependOnWhetherTheOwnerRequiresAColour)
{
  struct Case
  {
    bool required;
    std::optional<int> colorId;
    bool accepted;
    bool valid;
  };
  const Case cases[] = {
      {true, 25, true, true},
      {true, 0, true, true},
      {true, 26, false, false},
      {true, -5, false, false},
      {true, std::nullopt, false, false},
      {false, 25, true, true},
      {false, std::nullopt, true, true},
      {false, 26, false, false},
      // -1 is no id to give, but it is how "no colour" is stored.
      {false, -1, false, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.required) + " " + (c.colorId ? std::to_string(*c.colorId) : "none"));
    RecordingRequireHook hook;
    FLabel label(c.required);
    label.setColorId(c.colorId);
    EXPECT_EQ(hook.failures.empty(), c.accepted);
    // A refused value is still stored, for validation to report.
    EXPECT_EQ(label.colorId(), c.colorId == -1 ? std::nullopt : c.colorId);
    EXPECT_EQ(validationError(label).empty(), c.valid);
  }
}

TEST(FLabelTest, NewLabelsHaveColourZeroOnlyWhenOneIsRequired)
{
  EXPECT_EQ(FLabel(true).colorId(), 0);
  EXPECT_EQ(FLabel(false).colorId(), std::nullopt);
  flip::Default tag;
  // Read from a document before the colour is applied: 0, valid for both kinds.
  EXPECT_EQ(validationError(FLabel(tag, true)), "");
  EXPECT_EQ(validationError(FLabel(tag, false)), "");
}

TEST(FLabelDeathTest, TheFrameworkNeverBuildsALabelOnItsOwn)
{
  flip::Default tag;
  VANTREL_EXPECT_ASSERTION_DEATH(FLabel{tag}, "false");
}

TEST(FLabelDeathTest, AMissingRequiredColourStopsWithoutAHook)
{
  FLabel label(true);
  VANTREL_EXPECT_ASSERTION_DEATH(label.setColorId(std::nullopt), "Model requirement violation");
}

TEST(FBitsetTest, FlagsMapToBitsOfBytesLowBitFirst)
{
  struct Case
  {
    std::vector<size_t> flags;
    size_t byte;
    uint8_t value;
  };
  const Case cases[] = {{{0}, 0, 0x01}, {{7}, 0, 0x80}, {{8}, 1, 0x01}, {{9}, 1, 0x02}, {{127}, 15, 0x80}};
  for (const Case& c : cases)
  {
    std::bitset<128> set;
    for (size_t flag : c.flags)
      set.set(flag);
    std::vector<uint8_t> expected(16, 0);
    expected[c.byte] = c.value;
    EXPECT_EQ(detail::makeValue(set), expected) << c.flags.front();
    EXPECT_EQ(detail::makeBitset<128>(expected), set) << c.flags.front();
  }
  std::vector<uint8_t> low(16, 0);
  low[0] = 0xFF;
  EXPECT_EQ(detail::makeBitset<128>(low), std::bitset<128>(0xFF));
}

TEST(FBitsetTest, BytesOfAnotherLengthReadAsTheEmptySet)
{
  for (size_t size : {0u, 15u, 17u})
  {
    FBitset<128> set;
    set.impl_internal_set(std::vector<uint8_t>(size, 0xFF));
    EXPECT_TRUE(set.value().none()) << size;
    EXPECT_FALSE(set.hasValidSize()) << size;
  }
}

TEST(FMidiInputModeTest, AWrongLengthEndpointSetFromAPeerIsRefusedWithoutStopping)
{
  SongDocument sender;
  FDocumentValidator validator;
  SongDocument receiver(validator, 2);
  flip::Default tag;
  auto& state = dynamic_cast<FMidiTrackState&>(*sender.masterTrack().components().emplace<FMidiTrackState>(tag));
  state.setAreClipNotesAlwaysPlayed(0, false); // the two words a new state holds
  auto& mode = memberNamed<FMidiInputMode>(state, "mMidiInputMode");
  auto& endpoints = memberNamed<FBitset<128>>(mode, "mEndpoints");
  endpoints = std::bitset<128>();
  const flip::Transaction add = sender.document.commit();
  flip::Transaction addCopy(add.serialize());
  ASSERT_TRUE(receiver.document.execute_validate_forward(addCopy));
  receiver.document.commit();

  endpoints.impl_internal_set(std::vector<uint8_t>(5, 0xFF));
  EXPECT_TRUE(endpoints.value().none());
  EXPECT_EQ(validationError(mode), "mEndpoints.size() == blobSize<128>");
  const flip::Transaction wrong = sender.document.commit();

  flip::Transaction received(wrong.serialize());
  EXPECT_FALSE(receiver.document.execute_validate_forward(received));
  auto& copy = memberNamed<FMidiInputMode>(receiver.masterTrack().component<FMidiTrackState>(), "mMidiInputMode");
  EXPECT_TRUE(memberNamed<FBitset<128>>(copy, "mEndpoints").value().none());

  std::bitset<128> set;
  set.set(3);
  endpoints = set;
  EXPECT_EQ(validationError(mode), "");
}

TEST(FUriTest, UndoBringsBackThePreviousUriThroughTheCache)
{
  SongDocument song;
  auto& device = memberNamed<flip::Object>(song.song, "mOutputMixerDevice");
  auto& uri = memberNamed<FUri>(device, "mPresetUri");
  EXPECT_EQ(uri, network::uri());
  EXPECT_TRUE(uri.value().empty());

  const network::uri first("file:///presets/a.preset");
  const network::uri second("file:///presets/b.preset");
  uri = first;
  EXPECT_EQ(uri.size(), first.string().size());
  song.document.commit();
  uri = second;
  flip::Transaction change = song.document.commit();
  EXPECT_EQ(uri.value(), second);
  EXPECT_EQ(uri.before(), second);

  ASSERT_TRUE(song.document.execute_backward(change, true));
  song.document.commit();
  EXPECT_EQ(uri.value(), first);
  ASSERT_TRUE(song.document.execute_forward(change, true));
  song.document.commit();
  EXPECT_EQ(uri.value(), second);

  uri = second;
  EXPECT_FALSE(uri.changed());
}

TEST(FUriTest, RelativeOrBrokenTextIsStoredButFailsValidation)
{
  RecordingRequireHook hook;
  FUri uri;
  uri = network::uri("presets/a.preset");
  EXPECT_EQ(hook.failures,
            (std::vector<std::string>{"uri.empty() || uri.is_absolute()", "Relative URI in model: presets/a.preset"}));
  EXPECT_EQ(validationError(uri), "uri.empty() || uri.is_absolute()");

  uri.impl_internal_set({'h', 't', 't', 'p', ':', '/', '/', '[', 'x'});
  EXPECT_TRUE(uri.value().empty());
  EXPECT_EQ(validationError(uri), "!ec");
}

TEST(FUriDeathTest, ARelativeUriStopsWithoutAHook)
{
  FUri uri;
  VANTREL_EXPECT_ASSERTION_DEATH(uri = network::uri("a/b"), "Relative URI in model: a/b");
}

TEST(FViewDataTest, ANewViewDataHoldsAnEmptyJsonObject)
{
  FViewData viewData;
  EXPECT_EQ(viewData.json(), "{}");
  viewData.setJson("{\"zoom\":2}");
  EXPECT_EQ(viewData.json(), "{\"zoom\":2}");
}

TEST(FVisualizerCountTest, CountsOpenVisualisersAndRefusesGoingBelowZero)
{
  FVisualizerCount count;
  count.inc();
  count.inc();
  count.dec();
  EXPECT_TRUE(count.isVisualizerActive());
  count.dec();
  EXPECT_FALSE(count.isVisualizerActive());
  RecordingRequireHook hook;
  count.dec();
  EXPECT_EQ(hook.failures, std::vector<std::string>{"mValue.value() > 0"});
  EXPECT_EQ(validationError(count), "mValue.value() >= 0");
}

TEST(FComponentsTest, TwoPartsOfOneClassAreReportedOnlyWhenPartsComeOrGo)
{
  SongDocument song;
  FTrack& track = song.masterTrack();
  EXPECT_EQ(track.findComponent<FAudioMeter>(), track.components().end());
  EXPECT_EQ(validationError(track), "");

  track.components().emplace<FAudioMeter>();
  EXPECT_EQ(validationError(track), "");
  track.components().emplace<FAudioMeter>();
  EXPECT_EQ(validationError(track).substr(0, 9), "std::all_");
  song.document.commit();

  // Only values inside the parts change: nothing to report.
  memberNamed<flip::Int>(track.component<FAudioMeter>(), "mNumSamplesPerPeak") = 64;
  EXPECT_EQ(validationError(track), "");
  song.document.commit();

  // Removing one in the same transaction as adding another keeps one of each.
  track.components().erase(track.findComponent<FAudioMeter>());
  EXPECT_EQ(validationError(track), "");
}

TEST(FComponentsTest, ABaseClassFindsAPartOfADerivedClass)
{
  SongDocument song;
  FTrack& track = song.masterTrack();
  flip::Default tag;
  track.components().emplace<FParametersDynamic>(tag);
  const auto found = track.findComponent<FParametersBase>();
  ASSERT_NE(found, track.components().end());
  EXPECT_NE(dynamic_cast<FParametersDynamic*>(&*found), nullptr);
  EXPECT_EQ(&track.component<FParametersBase>(), &*found);
}

TEST(FComponentsTest, AMissingPartThrowsWhenAHookLetsTheRequirementGoOn)
{
  SongDocument song;
  RecordingRequireHook hook;
  EXPECT_THROW(song.masterTrack().component<FSends>(), std::logic_error);
  EXPECT_EQ(hook.failures, std::vector<std::string>{"iComponent != mComponents.end()"});
}

TEST(FComponentsDeathTest, AMissingPartStopsWithoutAHook)
{
  SongDocument song;
  VANTREL_EXPECT_ASSERTION_DEATH(song.masterTrack().component<FSends>(),
                                 "Model requirement violation: iComponent != mComponents.end\\(\\)");
}

} // namespace
} // namespace vantrel::flip_model
