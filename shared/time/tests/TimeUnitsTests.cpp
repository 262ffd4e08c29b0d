#include "TimeLibTestHelpers.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/time/BoundedBeatTimeInterval.h"
#include "vantrel/time/TimeUnits.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vantrel::time;
using namespace vantrel::time::literals;
using vantrel::time::testing::text;

namespace
{
template <typename A, typename B>
concept Subtractable = requires(A a, B b)
{
  a - b;
};
template <typename A, typename B>
concept Addable = requires(A a, B b)
{
  a + b;
};
template <typename A, typename B>
concept Comparable = requires(A a, B b)
{
  a == b;
};

// Beat time and frame time are different axes; nothing converts implicitly.
static_assert(!std::is_convertible_v<BeatTime, FrameTime>);
static_assert(!std::is_constructible_v<FrameTime, BeatTime>);
static_assert(!std::is_convertible_v<BeatDuration, BeatTime>);
static_assert(!std::is_convertible_v<BeatDuration, Beats>);
static_assert(!std::is_convertible_v<Beats, BeatDuration>);
static_assert(!std::is_convertible_v<double, Beats>);
static_assert(!std::is_convertible_v<std::int64_t, BeatTime>);
static_assert(!std::is_convertible_v<Frames, Beats>);
static_assert(!std::is_convertible_v<Seconds, Beats>);
static_assert(!std::is_convertible_v<Tempo, SampleRate>);
static_assert(!std::is_convertible_v<float, Tempo>);
static_assert(!std::is_convertible_v<WholeFrameTime, FrameTime>);
static_assert(!Subtractable<BeatTime, FrameTime>);
static_assert(!Addable<BeatTime, FrameDuration>);
static_assert(!Addable<BeatTime, BeatTime>);
static_assert(!Addable<Beats, Frames>);
static_assert(!Comparable<BeatTime, FrameTime>);
static_assert(!Comparable<Beats, Seconds>);
static_assert(!Comparable<Tempo, SampleRate>);
static_assert(std::is_same_v<decltype(BeatTime() - BeatTime()), BeatDuration>);
static_assert(std::is_same_v<decltype(BeatTime() + BeatDuration()), BeatTime>);
static_assert(std::is_same_v<decltype(FrameTime() - FrameTime()), FrameDuration>);

// Plain values of one machine word.
static_assert(sizeof(BeatTime) == 8 && std::is_trivially_copyable_v<BeatTime>);
static_assert(sizeof(FrameTime) == 8 && std::is_trivially_copyable_v<FrameTime>);
} // namespace

TEST(BeatQuantizer, RoundsToTheNearestTickWithHalvesAwayFromZero)
{
  struct Case
  {
    const char* name;
    double beats;
    std::int64_t ticks;
  };
  const Case cases[] = {
      {"a third of a beat", 1.0 / 3.0, 1281280},
      {"half a tick", 0.5 / 3843840.0, 1},
      {"minus half a tick", -0.5 / 3843840.0, -1},
      {"0.4 tick", 0.4 / 3843840.0, 0},
      {"-0.4 tick", -0.4 / 3843840.0, 0},
      {"1.5 ticks", 1.5 / 3843840.0, 2},
      {"-1.5 ticks", -1.5 / 3843840.0, -2},
      {"positive zero", 0.0, 0},
      {"negative zero", -0.0, 0},
      {"one and a half beats", 1.5, 5765760},
      {"minus two thirds", -2.0 / 3.0, -2562560},
      {"a seventh", 1.0 / 7.0, 549120},
      {"a thirteenth", 1.0 / 13.0, 295680},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ticks(toBeatDuration(Beats(c.beats))), c.ticks);
  }
}

TEST(BeatQuantizer, SplitsTheBeatExactlyIntoTwoToSixteenPartsButNine)
{
  for (int parts = 2; parts <= 16; ++parts)
  {
    SCOPED_TRACE(parts);
    EXPECT_EQ(kTicksPerBeat % parts == 0, parts != 9);
  }
  EXPECT_EQ(kTicksPerBeat, 0x3AA700);
  EXPECT_EQ(toBeats(beatDurationFromTicks(1)).value(), 2.6015651015651016e-7);
}

TEST(BeatQuantizer, QuantizeLandsOnTheTickGrid)
{
  EXPECT_TRUE(isQuantized(Beats(0.5)));
  EXPECT_TRUE(isQuantized(Beats(0.1)));
  EXPECT_TRUE(isQuantized(quantize(Beats(1.0 / 9.0))));
  EXPECT_FALSE(isQuantized(Beats(1.0 / 9.0)));
  EXPECT_EQ(quantize(Beats(2.0 / 3.0)).value(), 2562560.0 / 3843840.0);
}

TEST(FrameQuantizer, RoundsToTheNearestQuantumWithHalvesToEven)
{
  struct Case
  {
    const char* name;
    double frames;
    std::int64_t quanta;
  };
  const Case cases[] = {
      {"half a quantum", 0.5 / 65536.0, 0}, {"1.5 quanta", 1.5 / 65536.0, 2},
      {"2.5 quanta", 2.5 / 65536.0, 2},     {"minus half a quantum", -0.5 / 65536.0, 0},
      {"-1.5 quanta", -1.5 / 65536.0, -2},  {"0.6 quantum", 0.6 / 65536.0, 1},
      {"a frame and a half", 1.5, 98304},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quanta(toFrameDuration(Frames(c.frames))), c.quanta);
  }
  EXPECT_EQ(toFrames(frameDurationFromQuanta(98304)), Frames(1.5));
}

TEST(FrameTime, WholeFramesFloorTowardMinusInfinity)
{
  EXPECT_EQ(quanta(wholeFrame(frameTimeFromQuanta(-1))), -65536);
  EXPECT_EQ(frameIndex(frameTimeFromQuanta(-1)).value(), -1);
  EXPECT_EQ(fraction(frameTimeFromQuanta(-1)), 65535.0 / 65536.0);
  EXPECT_EQ(quanta(wholeFrame(frameTimeFromQuanta(65535))), 0);
  EXPECT_EQ(quanta(wholeFrame(frameTimeFromQuanta(65536 * 3 + 5))), 65536 * 3);
  EXPECT_EQ(fraction(frameTimeFromQuanta(65536 + 16384)), 0.25);
  EXPECT_EQ(quanta(toFrameTime(vantrel::datatype::pointAt<WholeFrameTime>(-2))), -131072);
}

TEST(TimeUnits, PrintInTheirTextForms)
{
  EXPECT_EQ(text(beatTimeFromTicks(5765760)), "1.5 (5765760 / 3843840) beats");
  EXPECT_EQ(text(beatDurationFromTicks(-1921920)), "-0.5 (-1921920 / 3843840) beats");
  EXPECT_EQ(text(Beats(0.25)), "0.25 beats");
  EXPECT_EQ(text(1.5_beats), "1.5 beats");
  EXPECT_EQ(text(Tempo(120.0f)), "120 beats/min");
  EXPECT_EQ(text(SampleRate(44100)), "44100 frames/s");
  EXPECT_EQ(text(vantrel::estd::optional<BeatTime>()), "<nullopt>");
  EXPECT_EQ(text(vantrel::estd::optional<BeatTime>(beatTimeFromTicks(0))), "0 (0 / 3843840) beats");
  EXPECT_EQ(text(BoundedBeatTimeInterval{1.0_beats, 2.5_beats}),
            "BoundedBeatTimeInterval{startTime: 1 beats, endTime: 2.5 beats}");
}

TEST(TimeUnits, SecondsConvertByTheRatioOfTheirUnits)
{
  using vantrel::datatype::distanceCast;
  EXPECT_EQ(distanceCast<Milliseconds>(Seconds(1.5)), Milliseconds(1500.0));
  EXPECT_EQ(distanceCast<Nanoseconds>(Milliseconds(2.0)), Nanoseconds(2000000));
  EXPECT_EQ(distanceCast<Seconds>(Nanoseconds(250000000)), Seconds(0.25));
  EXPECT_EQ(TempoD(Tempo(96.5f)).value(), 96.5);
}

TEST(TimeUnits, TickArithmeticIsExact)
{
  const BeatTime a = beatTimeFromTicks(std::numeric_limits<std::int64_t>::max() - 10);
  const BeatTime b = beatTimeFromTicks(std::numeric_limits<std::int64_t>::max() - 3);
  EXPECT_EQ(ticks(b - a), 7);
  EXPECT_EQ(ticks(beatDurationFromTicks(3) * 4), 12);
  EXPECT_LT(a, b);
  EXPECT_EQ(beatDurationFromTicks(7) / beatDurationFromTicks(2), 3.5);
}

TEST(BoundedBeatTimeInterval, OrdersByStartThenEnd)
{
  EXPECT_LT((BoundedBeatTimeInterval{1.0_beats, 3.0_beats}), (BoundedBeatTimeInterval{2.0_beats, 2.5_beats}));
  EXPECT_LT((BoundedBeatTimeInterval{1.0_beats, 2.0_beats}), (BoundedBeatTimeInterval{1.0_beats, 3.0_beats}));
}
