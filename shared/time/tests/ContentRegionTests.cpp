#include "TimeLibTestHelpers.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/time/ContentRegion.h"

#include <gtest/gtest.h>

using namespace vantrel::time;
using vantrel::estd::nullopt;
using vantrel::time::testing::assertionReport;
using vantrel::time::testing::text;

namespace
{
BeatTime beats(double b)
{
  return toBeatTime(Beats(b));
}
} // namespace

TEST(ContentRegion, SongTimeWrapsIntoTheLoopAfterItsEnd)
{
  const ContentRegion region(beats(1), Loop(beats(2), beats(4)), beats(8));
  struct Case
  {
    double song;
    double content;
  };
  const Case cases[] = {{0, 1}, {0.5, 1.5}, {2.5, 3.5}, {3, 2}, {4.5, 3.5}, {7, 2}, {-3, -2}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.song);
    EXPECT_EQ(songTimeToContentTime(beats(c.song), beats(0), region), beats(c.content));
  }
}

TEST(ContentRegion, ContentStartInSongShiftsTheSongTime)
{
  const ContentRegion region(beats(1), Loop(beats(2), beats(4)), beats(8));
  EXPECT_EQ(songTimeToContentTime(beats(12.5), beats(10), region), beats(3.5));
  EXPECT_EQ(songTimeToContentTime(beats(13), beats(10), region), beats(2));
}

TEST(ContentRegion, WithoutALoopContentTimeRunsStraightPastTheEnd)
{
  const ContentRegion region(beats(1), nullopt, beats(8));
  EXPECT_EQ(songTimeToContentTime(beats(20), beats(3), region), beats(18));
  EXPECT_EQ(songTimeToContentTime(beats(0), beats(3), region), beats(-2));
}

TEST(ContentRegion, PrintsItsLoopOrNullopt)
{
  EXPECT_EQ(text(Loop(beats(0), beats(1))), "Loop{start: 0 (0 / 3843840) beats, end: 1 (3843840 / 3843840) beats}");
  EXPECT_EQ(text(ContentRegion(beats(0), nullopt, beats(1))),
            "ContentRegion{start: 0 (0 / 3843840) beats, loop: <nullopt>, end: 1 (3843840 / 3843840) beats}");
  EXPECT_EQ(text(ContentRegion(beats(0), Loop(beats(0), beats(0.5)), beats(1))),
            "ContentRegion{start: 0 (0 / 3843840) beats, loop: Loop{start: 0 (0 / 3843840) beats, end: 0.5 (1921920 / "
            "3843840) beats}, end: 1 (3843840 / 3843840) beats}");
}

TEST(ContentRegionDeathTest, InvalidLoopsAndRegionsAreFailedAssertions)
{
  VANTREL_EXPECT_ASSERTION_DEATH(Loop(beats(2), beats(2)),
                                 assertionReport("mStart < mEnd", "shared/time/include/vantrel/time/Loop.h"));
  const auto report =
      assertionReport("detail::isValid(mStart, moLoop, mEnd)", "shared/time/include/vantrel/time/ContentRegion.h");
  VANTREL_EXPECT_ASSERTION_DEATH(ContentRegion(beats(1), nullopt, beats(1)), report);
  VANTREL_EXPECT_ASSERTION_DEATH(ContentRegion(beats(4), Loop(beats(2), beats(4)), beats(8)), report);
  // A pre-roll before the loop is fine.
  EXPECT_EQ(ContentRegion(beats(0), Loop(beats(2), beats(4)), beats(8)).start(), beats(0));
}
