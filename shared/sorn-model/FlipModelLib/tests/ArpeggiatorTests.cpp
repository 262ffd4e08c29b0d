// The arpeggiator's settings and enumerations, and the held-notes value.

#include "SongModelTestSupport.h"
#include "vantrel/flip_model/ActiveNotes.h"
#include "vantrel/flip_model/FArpeggiator.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace vantrel::flip_model
{
namespace
{

std::string textOf(const auto& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

TEST(ArpeggiatorTest, NewAndReadObjectsStartAtTheirOwnDefaults)
{
  flip_model_test::songModel();
  const FArpeggiator fresh;
  EXPECT_FALSE(fresh.isEnabled());
  EXPECT_EQ(fresh.rate(), ArpeggiatorRate::kSixteenth);
  EXPECT_EQ(fresh.style(), ArpeggiatorStyle::kChordRepeat);

  flip::Default tag;
  const FArpeggiator read(tag);
  EXPECT_FALSE(read.isEnabled());
  EXPECT_EQ(read.rate(), ArpeggiatorRate::kQuarter);
  EXPECT_EQ(read.style(), ArpeggiatorStyle::kChordRepeat);
}

TEST(ArpeggiatorTest, RatesHaveNamesAndGridTicks)
{
  flip_model_test::songModel();
  struct Case
  {
    ArpeggiatorRate rate;
    const char* name;
    double ticks;
  };
  using R = ArpeggiatorRate;
  const Case cases[] = {{R::kQuarter, "1/4", 1.0},          {R::kQuarterTriplet, "1/4t", 1.5},
                        {R::kEighth, "1/8", 2.0},           {R::kEighthTriplet, "1/8t", 3.0},
                        {R::kSixteenth, "1/16", 4.0},       {R::kSixteenthTriplet, "1/16t", 6.0},
                        {R::kThirtySecond, "1/32", 8.0},    {R::kThirtySecondTriplet, "1/32t", 12.0},
                        {R::kSixtyFourth, "1/64", 16.0}};
  EXPECT_EQ(numArpeggiatorRateEntries(), 9);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arpeggiatorRateName(c.rate), c.name);
    EXPECT_EQ(textOf(c.rate), c.name);
    EXPECT_EQ(arpeggiatorRateInGridTicksPerBeat(c.rate), c.ticks);
  }
  EXPECT_EQ(numArpeggiatorStyleEntries(), 4);
  EXPECT_EQ(arpeggiatorStyleName(ArpeggiatorStyle::kRandomOther), "randomOther");
  EXPECT_EQ(textOf(ArpeggiatorStyle::kUp), "up");
}

TEST(ArpeggiatorDeathTest, ARateOutsideTheEnumerationHasNoTicks)
{
  VANTREL_EXPECT_ASSERTION_DEATH(arpeggiatorRateInGridTicksPerBeat(static_cast<ArpeggiatorRate>(9)),
                                 "ASSERT 'false'");
}

TEST(ActiveNotesTest, ActivatingClearsTheBendAndDeactivatingKeepsItHidden)
{
  ActiveNotes notes;
  EXPECT_EQ(notes, ActiveNotes());
  notes.activate(60);
  notes.setPitchBendValue(60, 100.0f);
  EXPECT_EQ(notes.pitchBendValue(60), 100.0f);
  notes.deactivate(60);
  EXPECT_EQ(notes.pitchBendValue(60), std::nullopt);
  notes.activate(60);
  EXPECT_EQ(notes.pitchBendValue(60), std::nullopt);
  EXPECT_TRUE(notes.notes().test(60));
  EXPECT_EQ(notes.notes().count(), 1u);
}

TEST(ActiveNotesTest, EqualityAndCopiesLookAtHeldNotesOnly)
{
  ActiveNotes a;
  ActiveNotes b;
  a.setPitchBendValue(10, 5.0f); // not held: meaningless
  EXPECT_EQ(a, b);
  a.activate(64);
  b.activate(64);
  a.setPitchBendValue(64, 0.5f);
  EXPECT_NE(a, b);
  b.setPitchBendValue(64, 0.5f);
  EXPECT_EQ(a, b);

  const ActiveNotes copy(a);
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.pitchBendValue(64), 0.5f);
  ActiveNotes assigned;
  assigned = a;
  EXPECT_EQ(assigned, a);

  a.setPitchBendValue(64, NAN);
  b.setPitchBendValue(64, NAN);
  EXPECT_NE(a, b);
}

TEST(ActiveNotesTest, NotesOutsideTheMidiRangeFail)
{
  ActiveNotes notes;
  try
  {
    notes.activate(128);
    FAIL() << "no error";
  }
  catch (const std::out_of_range& e)
  {
    EXPECT_STREQ(e.what(), "bitset set argument out of range");
  }
  EXPECT_THROW(notes.activate(-1), std::out_of_range);
  try
  {
    notes.deactivate(128);
    FAIL() << "no error";
  }
  catch (const std::out_of_range& e)
  {
    EXPECT_STREQ(e.what(), "bitset reset argument out of range");
  }
  EXPECT_EQ(notes, ActiveNotes());

  // A bend number outside the range reads as none and changes nothing.
  notes.setPitchBendValue(128, 1.0f);
  notes.setPitchBendValue(-1, 1.0f);
  EXPECT_EQ(notes.pitchBendValue(128), std::nullopt);
  EXPECT_EQ(notes.pitchBendValue(-1), std::nullopt);
}

TEST(ActiveNotesTest, TheTextListsHeldNotesWithTheirBends)
{
  ActiveNotes notes;
  EXPECT_EQ(textOf(notes), "ActiveNotes{}");
  notes.activate(64);
  notes.setPitchBendValue(64, 0.5f);
  notes.activate(60);
  EXPECT_EQ(textOf(notes), "ActiveNotes{60: <nullopt>, 64: 0.5}");
}

} // namespace
} // namespace vantrel::flip_model
