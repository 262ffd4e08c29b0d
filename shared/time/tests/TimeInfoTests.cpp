#include "TimeLibTestHelpers.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/time/TimeInfo.h"

#include <gtest/gtest.h>

using namespace vantrel::time;
using vantrel::estd::nullopt;
using vantrel::time::testing::assertionReport;
using vantrel::time::testing::text;

namespace
{
const QTimeline kTimeline(Tempo(120.0f), SampleRate(44100), beatTimeFromTicks(1000));
const FrameTime kFrame = frameTimeFromQuanta(65536 * 1000);
const FrameTime kLaterFrame = frameTimeFromQuanta(std::int64_t(65536) * 50000 + 17);

TimeInfo playing(float groove = 0.0f)
{
  return TimeInfo({kTimeline, nullopt, groove});
}
TimeInfo stoppedAt(BeatTime beatTime)
{
  return TimeInfo({kTimeline, beatTime, 0.5f});
}
} // namespace

TEST(TimeInfo, PlayingExactlyWhileNoStoppedBeatTimeIsHeld)
{
  EXPECT_TRUE(playing().isPlaying());
  EXPECT_EQ(playing().beatTime(kFrame), kTimeline.toBeatTime(kFrame));
  const TimeInfo stopped = stoppedAt(beatTimeFromTicks(42));
  EXPECT_FALSE(stopped.isPlaying());
  EXPECT_EQ(stopped.beatTime(kFrame), beatTimeFromTicks(42));
}

TEST(TimeInfo, StoppingAndStartingLaterResumesAtTheStoppedBeatTime)
{
  const TimeInfo stopped = changeIsPlaying(playing(0.75f), kFrame, false);
  ASSERT_FALSE(stopped.isPlaying());
  EXPECT_EQ(*stopped.stoppedBeatTime(), kTimeline.toBeatTime(kFrame));
  EXPECT_EQ(stopped.timeline(), kTimeline);
  EXPECT_EQ(stopped.grooveAmount(), 0.75f);

  const TimeInfo started = changeIsPlaying(stopped, kLaterFrame, true);
  EXPECT_TRUE(started.isPlaying());
  EXPECT_EQ(started.beatTime(kLaterFrame), kTimeline.toBeatTime(kFrame));
}

TEST(TimeInfo, AskingForTheCurrentStateChangesNothing)
{
  EXPECT_EQ(changeIsPlaying(playing(), kFrame, true), playing());
  EXPECT_EQ(changeIsPlaying(stoppedAt(beatTimeFromTicks(5)), kFrame, false), stoppedAt(beatTimeFromTicks(5)));
}

TEST(TimeInfo, JumpOnAStoppedTimeInfoMovesTheStoppedBeatTimeToo)
{
  const TimeInfo jumped = jumpToBeatTime(stoppedAt(beatTimeFromTicks(5)), kFrame, beatTimeFromTicks(3843840));
  EXPECT_EQ(*jumped.stoppedBeatTime(), beatTimeFromTicks(3843840));
  EXPECT_EQ(jumped.timeline().toBeatTime(kFrame), beatTimeFromTicks(3843840));

  const TimeInfo playingJump = jumpToBeatTime(playing(), kFrame, beatTimeFromTicks(7));
  EXPECT_TRUE(playingJump.isPlaying());
  EXPECT_EQ(playingJump.beatTime(kFrame), beatTimeFromTicks(7));
}

TEST(TimeInfo, ChangeTempoKeepsPositionStateAndGroove)
{
  const TimeInfo changed = changeTempo(stoppedAt(beatTimeFromTicks(9)), kFrame, Tempo(90.0f));
  EXPECT_EQ(changed.timeline().tempo(), Tempo(90.0f));
  EXPECT_EQ(changed.timeline().toBeatTime(kFrame), kTimeline.toBeatTime(kFrame));
  EXPECT_EQ(*changed.stoppedBeatTime(), beatTimeFromTicks(9));
  EXPECT_EQ(changed.grooveAmount(), 0.5f);
}

TEST(TimeInfo, PrintsOnOneLine)
{
  const QTimeline timeline(Tempo(120.0f), SampleRate(44100), BeatTime());
  EXPECT_EQ(text(TimeInfo({timeline, nullopt, 0.0f})),
            "TimeInfo{timeline: QTimeline{tempo: 120 beats/min, sampleRate: 44100 frames/s, beatTimeIntercept: 0 (0 "
            "/ 3843840) beats}, isPlaying: 1, stoppedBeatTime: <nullopt>, grooveAmount: 0}");
  EXPECT_EQ(text(TimeInfo({timeline, beatTimeFromTicks(5765760), 1.3125f})),
            "TimeInfo{timeline: QTimeline{tempo: 120 beats/min, sampleRate: 44100 frames/s, beatTimeIntercept: 0 (0 "
            "/ 3843840) beats}, isPlaying: 0, stoppedBeatTime: 1.5 (5765760 / 3843840) beats, grooveAmount: 1.3125}");
}

TEST(TimeInfoDeathTest, GrooveAmountOutsideItsRangeIsAFailedAssertion)
{
  const auto report =
      assertionReport("mGrooveAmount >= 0.0f && mGrooveAmount <= kMaxGrooveAmount", "shared/time/src/TimeInfo.cpp");
  VANTREL_EXPECT_ASSERTION_DEATH(playing(1.3126f), report);
  VANTREL_EXPECT_ASSERTION_DEATH(playing(-0.0001f), report);
  EXPECT_TRUE(playing(1.3125f).isPlaying());
}
