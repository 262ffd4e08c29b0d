// Loops with their rules, rounding and text; a track's MIDI input mode stored
// as a flag and a 128-flag set.

#include "FlipModelLibTestHelpers.h"
#include "flip/Document.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FBitset.h"
#include "vantrel/flip_model/FLoop.h"
#include "vantrel/flip_model/FMidiInputMode.h"
#include "vantrel/flip_model/FMidiTrackState.h"
#include "vantrel/flip_model/FSong.h"
#include "vantrel/flip_model/FTrack.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/testing/DeathTest.h"

#include <bitset>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;
using Values = FLoop::Values;

constexpr double kTick = 1.0 / 3843840.0;

using flip_model_test::memberNamed;
using flip_model_test::RecordingRequireHook;
using flip_model_test::validationError;

TEST(LoopValuesTest, ValidityRoundingAndText)
{
  struct Case
  {
    Values values;
    bool valid;
    const char* text;
  };
  const Case cases[] = {
      {Values(Beats(0.0), Beats(4.0), true), true, "{ 0 beats, 4 beats, true }"},
      {Values(Beats(-2.0), Beats(2.0), true), true, "{ -2 beats, 2 beats, true }"},
      {Values(Beats(0.5), Beats(0.75), false), true, "{ 0.5 beats, 0.75 beats, false }"},
      {Values(Beats(4.0), Beats(4.0), true), false, "{ 4 beats, 4 beats, true }"},
      {Values(Beats(4.0), Beats(0.0), false), false, "{ 4 beats, 0 beats, false }"},
  };
  for (const Case& c : cases)
  {
    std::ostringstream text;
    text << c.values;
    EXPECT_EQ(isValid(c.values), c.valid) << text.str();
    EXPECT_EQ(text.str(), c.text);
  }

  struct Rounding
  {
    Values values;
    Values rounded;
  };
  const Rounding roundings[] = {
      {Values(Beats(0.1000001), Beats(3.9999999), true), Values(Beats(0.1), Beats(4.0), true)},
      {Values(Beats(2.0 + 0.5 * kTick), Beats(3.0 + 0.49 * kTick), false),
       Values(Beats((2.0 * 3843840 + 1) / 3843840), Beats(3.0), false)},
      {Values(Beats(-0.5 * kTick), Beats(0.5 * kTick), true),
       Values(Beats(-1.0 / 3843840), Beats(1.0 / 3843840), true)},
  };
  for (const Rounding& r : roundings)
  {
    EXPECT_EQ(quantize(r.values), r.rounded) << r.values;
    EXPECT_TRUE(time::isQuantized(quantize(r.values).mStart));
  }
  // Values no tick count holds stay as they are.
  const double infinity = std::numeric_limits<double>::infinity();
  const Values far(Beats(-infinity), Beats(1e300), true);
  EXPECT_EQ(quantize(far), far);
}

TEST(FLoopTest, StoresValuesAndChecksThemAsRequirementsAndInValidation)
{
  FLoop loop(Values(Beats(1.0), Beats(5.0), true));
  EXPECT_EQ(loop.get(), Values(Beats(1.0), Beats(5.0), true));
  EXPECT_EQ(validationError(loop), "");
  loop.set(Values(Beats(-2.0), Beats(-1.0), false));
  EXPECT_EQ(loop.get(), Values(Beats(-2.0), Beats(-1.0), false));

  RecordingRequireHook hook;
  loop.set(Values(Beats(3.0), Beats(3.0), true));
  FLoop broken(Values(Beats(2.0), Beats(1.0), false));
  EXPECT_EQ(hook.failures, (std::vector<std::string>{"isValid(values)", "isValid(values)"}));
  EXPECT_EQ(loop.get(), Values(Beats(3.0), Beats(3.0), true)) << "a hook that returns lets the values in";
  EXPECT_EQ(broken.get(), Values(Beats(2.0), Beats(1.0), false));
  EXPECT_EQ(validationError(loop), "isValid(get())");
  EXPECT_EQ(validationError(broken), "isValid(get())");

  flip::Default tag;
  const FLoop unread(tag);
  EXPECT_EQ(unread.get(), Values(Beats(0.0), Beats(0.0), false));
  EXPECT_EQ(validationError(unread), "isValid(get())");
}

TEST(FLoopDeathTest, BrokenValuesStopWithoutAHook)
{
  VANTREL_EXPECT_ASSERTION_DEATH(FLoop(Values(Beats(4.0), Beats(4.0), true)),
                                 "Model requirement violation: isValid\\(values\\)");
}

// A song document whose master track holds a MIDI track state.
class InputModeTest : public ::testing::Test
{
protected:
  InputModeTest()
      : document((declareSornModelClasses(), flip::DataModel<FDataModel>::use()), 1, 1, 1),
        mode(addMode(document.root<FSong>())), autoFlag(memberNamed<flip::Bool>(mode, "mAutoMode")),
        endpoints(memberNamed<FBitset<128>>(mode, "mEndpoints"))
  {
    document.commit();
  }

  static FMidiInputMode& addMode(FSong& song)
  {
    flip::Default tag;
    auto& track = memberNamed<FTrack>(song, "mMasterTrack");
    auto& state = dynamic_cast<FMidiTrackState&>(*track.components().emplace<FMidiTrackState>(tag));
    return memberNamed<FMidiInputMode>(state, "mMidiInputMode");
  }

  std::vector<uint8_t> bytes() const { return endpoints.flip::Blob::value(); }

  flip::Document document;
  FMidiInputMode& mode;
  flip::Bool& autoFlag;
  FBitset<128>& endpoints;
};

TEST_F(InputModeTest, AFixedSetIsStoredFlagByFlagLowBitFirst)
{
  struct Case
  {
    std::vector<size_t> flags;
    std::vector<uint8_t> bytes;
  };
  const auto bytesWith = [](size_t index, uint8_t value)
  {
    std::vector<uint8_t> bytes(16, 0);
    bytes[index] = value;
    return bytes;
  };
  const Case cases[] = {
      {{0}, bytesWith(0, 0x01)},          {{7}, bytesWith(0, 0x80)},
      {{8}, bytesWith(1, 0x01)},          {{127}, bytesWith(15, 0x80)},
      {{0, 1, 2, 3, 4, 5, 6, 7}, bytesWith(0, 0xFF)},
  };
  for (const Case& c : cases)
  {
    std::bitset<128> set;
    for (size_t flag : c.flags)
      set.set(flag);
    mode.set(FixedMidiInputMode{set});
    EXPECT_EQ(bytes(), c.bytes) << set;
    EXPECT_FALSE(autoFlag);
    EXPECT_EQ(mode.get(), MidiInputMode(FixedMidiInputMode{set}));
  }
}

TEST_F(InputModeTest, TheAutomaticModeClearsTheSetSoAnEmptyFixedSetChangesOnlyTheFlag)
{
  std::bitset<128> set;
  set.set(3).set(100);
  mode.set(FixedMidiInputMode{set});
  document.commit();

  mode.set(AutoMidiInputMode{});
  EXPECT_TRUE(autoFlag);
  EXPECT_EQ(bytes(), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(mode.get(), MidiInputMode(AutoMidiInputMode{}));
  document.commit();

  mode.set(FixedMidiInputMode{});
  EXPECT_TRUE(autoFlag.changed());
  EXPECT_FALSE(endpoints.changed()) << "the same 16 zero bytes";
  EXPECT_EQ(mode.get(), MidiInputMode(FixedMidiInputMode{}));
  document.commit();
}

} // namespace
