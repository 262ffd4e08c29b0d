#include "TimeLibTestHelpers.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/time/QTimeline.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vantrel::time;
using vantrel::time::detail::uint128;
using vantrel::time::testing::assertionReport;
using vantrel::time::testing::text;

namespace
{
__extension__ typedef __int128 int128;

const QTimeline kTimeline120(Tempo(120.0f), SampleRate(44100), BeatTime());

// The same conversions with plain 128-bit division, written directly from the
// rules: a quantum maps to the tick at or before it unless no tick boundary lies
// in its frame before it; a tick maps to the first quantum at or after it, or to
// its frame's start when it is the frame's first tick.
struct ReferenceTimeline
{
  detail::BeatToFrameQuantaRatio ratio;
  std::int64_t intercept;

  static int128 floorDiv(int128 a, int128 b)
  {
    int128 q = a / b;
    if (a % b != 0 && a < 0)
      q -= 1;
    return q;
  }
  static int128 ceilDiv(int128 a, int128 b)
  {
    int128 q = a / b;
    if (a % b != 0 && a > 0)
      q += 1;
    return q;
  }
  std::int64_t floorTicks(std::int64_t q) const
  {
    return std::int64_t(floorDiv(int128(q) * int128(ratio.numerator), int128(ratio.denominator)));
  }
  std::int64_t toBeatTicks(std::int64_t q) const
  {
    const std::int64_t a = floorTicks(q);
    const std::int64_t p = floorTicks((q & ~std::int64_t(0xFFFF)) - 1);
    return intercept + (a == p ? a + 1 : a);
  }
  std::int64_t toFrameQuanta(std::int64_t b) const
  {
    const std::int64_t d = b - intercept;
    const auto q = std::int64_t(ceilDiv(int128(d) * int128(ratio.denominator), int128(ratio.numerator)));
    const auto p = std::int64_t(ceilDiv(int128(d - 1) * int128(ratio.denominator), int128(ratio.numerator)));
    const std::int64_t frameStart = q & ~std::int64_t(0xFFFF);
    return p < frameStart ? frameStart : q;
  }
};

struct RandomTimeline
{
  Tempo tempo;
  SampleRate sampleRate;
  std::int64_t intercept;
  // The largest tick distance whose frame time still fits comfortably in 64 bits.
  std::int64_t maxTicks;
};

RandomTimeline randomTimeline(std::mt19937_64& rng)
{
  const auto tempo = std::uniform_real_distribution<float>(6.0f, 1022.0f)(rng);
  const auto rate = std::uniform_int_distribution<int>(1000, 384000)(rng);
  const auto ratio = detail::beatToFrameQuantaRatio(Tempo(tempo), SampleRate(rate));
  const auto maxTicks = std::int64_t(std::ldexp(1.0L, 61) * ratio.numerator / ratio.denominator);
  const auto intercept = std::uniform_int_distribution<std::int64_t>(-maxTicks, maxTicks)(rng);
  return {Tempo(tempo), SampleRate(rate), intercept, maxTicks};
}

// Ticks spread over every magnitude up to `max`.
std::int64_t randomTicks(std::mt19937_64& rng, std::int64_t max)
{
  const int bits = 1 + int(rng() % 63);
  const std::int64_t magnitude = std::int64_t(rng() >> (64 - bits)) % (max + 1);
  return rng() % 2 ? magnitude : -magnitude;
}
} // namespace

TEST(QTimeline, RatioIsTicksPerQuantumFromTheExactFloatTempo)
{
  const auto ratio = detail::beatToFrameQuantaRatio(Tempo(120.0f), SampleRate(44100));
  EXPECT_EQ(ratio.numerator, 15744368640u);
  EXPECT_EQ(ratio.denominator, 5919001804800u);
  EXPECT_EQ(uint128(ratio.numerator) * 53760, uint128(ratio.denominator) * 143);
  EXPECT_EQ(detail::beatToFrameQuantaRatio(Tempo(0.0f), SampleRate(44100)), detail::BeatToFrameQuantaRatio{});
}

TEST(QTimeline, RatioStaysInsideItsBoundsAtTheLimits)
{
  for (float tempo : {6.0f, 1022.0f, std::nextafter(1022.0f, 0.0f), 7.999999f})
    for (int rate : {1000, 384000})
    {
      SCOPED_TRACE(std::to_string(tempo) + " " + std::to_string(rate));
      const auto ratio = detail::beatToFrameQuantaRatio(Tempo(tempo), SampleRate(rate));
      EXPECT_LT(ratio.numerator, 1ull << 34);
      EXPECT_LT(ratio.denominator, 1ull << 50);
      EXPECT_LT(ratio.numerator, ratio.denominator);
      // tempo × 1001 ÷ (1024 × rate), exactly (tempo × 2^24 is a whole number here).
      const auto scaledTempo = uint128(std::ldexp(double(tempo), 24));
      EXPECT_EQ(uint128(ratio.numerator) * 1024 * unsigned(rate) << 24,
                uint128(ratio.denominator) * 1001 * scaledTempo);
    }
}

TEST(QTimeline, OneBeatAt120BpmAnd44100HzIsExactly22050Frames)
{
  EXPECT_EQ(quanta(kTimeline120.toFrameTime(beatTimeFromTicks(3843840))), 1445068800);
  EXPECT_EQ(1445068800 / 65536, 22050);
  EXPECT_EQ(1445068800 % 65536, 0);
  EXPECT_EQ(ticks(kTimeline120.toBeatTime(frameTimeFromQuanta(1445068800))), 3843840);
}

TEST(QTimeline, TheFirstTickOfAFrameLandsOnTheFrameStart)
{
  struct Case
  {
    std::int64_t tick;
    std::int64_t quantum;
  };
  const Case toFrame[] = {{0, 0}, {1, 376}, {174, 65415}, {175, 65536}, {176, 66167}, {-1, -375}};
  for (const auto& c : toFrame)
  {
    SCOPED_TRACE("tick " + std::to_string(c.tick));
    EXPECT_EQ(quanta(kTimeline120.toFrameTime(beatTimeFromTicks(c.tick))), c.quantum);
  }
  const Case toBeat[] = {{0, 0}, {0, 1}, {1, 376}, {174, 65535}, {175, 65536}, {175, 65537}, {-1, -1}};
  for (const auto& c : toBeat)
  {
    SCOPED_TRACE("quantum " + std::to_string(c.quantum));
    EXPECT_EQ(ticks(kTimeline120.toBeatTime(frameTimeFromQuanta(c.quantum))), c.tick);
  }
}

TEST(QTimeline, AnInterceptShiftsEveryBeatTimeAndNothingElse)
{
  const std::int64_t intercept = 123456789;
  const QTimeline shifted(Tempo(120.0f), SampleRate(44100), beatTimeFromTicks(intercept));
  for (std::int64_t q :
       {std::int64_t(0), std::int64_t(65535), std::int64_t(65536), std::int64_t(-70000), std::int64_t(987654321)})
  {
    SCOPED_TRACE(q);
    EXPECT_EQ(ticks(shifted.toBeatTime(frameTimeFromQuanta(q))),
              ticks(kTimeline120.toBeatTime(frameTimeFromQuanta(q))) + intercept);
    const BeatTime b = beatTimeFromTicks(q);
    EXPECT_EQ(shifted.toFrameTime(b + beatDurationFromTicks(intercept)), kTimeline120.toFrameTime(b));
  }
}

TEST(QTimeline, ConstructedThroughAPointPassesThroughIt)
{
  const QTimeline::Point point{frameTimeFromQuanta(987654321), beatTimeFromTicks(-5555)};
  const QTimeline timeline(Tempo(133.3f), SampleRate(48000), point);
  EXPECT_EQ(timeline.toBeatTime(point.frameTime), point.beatTime);
}

TEST(QTimeline, MatchesPlain128BitDivisionOverRandomTempiAndRates)
{
  auto rng = vantrel::time::testing::seededEngine(0x5eed0002);
  for (int t = 0; t < 300; ++t)
  {
    const auto r = randomTimeline(rng);
    const QTimeline timeline(r.tempo, r.sampleRate, beatTimeFromTicks(r.intercept));
    const ReferenceTimeline reference{detail::beatToFrameQuantaRatio(r.tempo, r.sampleRate), r.intercept};
    for (int i = 0; i < 300; ++i)
    {
      const std::int64_t b = r.intercept + randomTicks(rng, r.maxTicks);
      const std::int64_t q = quanta(timeline.toFrameTime(beatTimeFromTicks(b)));
      ASSERT_EQ(q, reference.toFrameQuanta(b)) << timeline << " tick " << b;
      const std::int64_t anyQuantum = randomTicks(rng, std::numeric_limits<std::int64_t>::max() / 4);
      ASSERT_EQ(ticks(timeline.toBeatTime(frameTimeFromQuanta(anyQuantum))), reference.toBeatTicks(anyQuantum))
          << timeline << " quantum " << anyQuantum;
    }
  }
}

TEST(QTimeline, BeatToFrameToBeatReturnsTheSameTickOverRandomTempiAndRates)
{
  auto rng = vantrel::time::testing::seededEngine(0x5eed0003);
  for (int t = 0; t < 500; ++t)
  {
    const auto r = randomTimeline(rng);
    const QTimeline timeline(r.tempo, r.sampleRate, beatTimeFromTicks(r.intercept));
    for (int i = 0; i < 500; ++i)
    {
      const BeatTime b = beatTimeFromTicks(r.intercept + randomTicks(rng, r.maxTicks));
      ASSERT_EQ(timeline.toBeatTime(timeline.toFrameTime(b)), b) << timeline << " " << b;
    }
  }
}

TEST(QTimeline, ConversionsAreMonotonicOverRandomTempiAndRates)
{
  auto rng = vantrel::time::testing::seededEngine(0x5eed0004);
  for (int t = 0; t < 500; ++t)
  {
    const auto r = randomTimeline(rng);
    const QTimeline timeline(r.tempo, r.sampleRate, beatTimeFromTicks(r.intercept));
    for (int i = 0; i < 200; ++i)
    {
      // Ticks map to strictly increasing quanta (less than one tick per quantum).
      const BeatTime b = beatTimeFromTicks(r.intercept + randomTicks(rng, r.maxTicks - 1));
      const BeatTime next = b + beatDurationFromTicks(1);
      ASSERT_LT(timeline.toFrameTime(b), timeline.toFrameTime(next)) << timeline << " " << b;

      // Quanta map to non-decreasing ticks, around frame boundaries too, and a
      // quantum's tick maps back to a quantum no later than it.
      const std::int64_t frameStart = quanta(timeline.toFrameTime(b)) & ~std::int64_t(0xFFFF);
      for (std::int64_t q : {frameStart - 1, frameStart, frameStart + 1 + std::int64_t(rng() % 65534u)})
      {
        const FrameTime f = frameTimeFromQuanta(q);
        const FrameTime after = frameTimeFromQuanta(q + 1);
        ASSERT_LE(timeline.toBeatTime(f), timeline.toBeatTime(after)) << timeline << " " << q;
        ASSERT_LE(timeline.toFrameTime(timeline.toBeatTime(f)), f) << timeline << " " << q;
      }
    }
  }
}

TEST(QTimeline, SetTempoRecomputesButKeepsTheIntercept)
{
  QTimeline timeline(Tempo(120.0f), SampleRate(44100), beatTimeFromTicks(1000));
  timeline.setTempo(Tempo(60.0f));
  EXPECT_EQ(timeline, QTimeline(Tempo(60.0f), SampleRate(44100), beatTimeFromTicks(1000)));
  timeline.setSampleRate(SampleRate(22050));
  EXPECT_EQ(timeline, QTimeline(Tempo(60.0f), SampleRate(22050), beatTimeFromTicks(1000)));
  EXPECT_EQ(quanta(timeline.toFrameTime(beatTimeFromTicks(1000 + 3843840))), std::int64_t(22050) * 65536);
}

TEST(QTimeline, ChangeTempoKeepsTheBeatTimeAtTheFrame)
{
  const QTimeline timeline(Tempo(120.0f), SampleRate(44100), beatTimeFromTicks(777));
  const FrameTime frame = frameTimeFromQuanta(123456789);
  const QTimeline changed = changeTempo(timeline, frame, Tempo(97.25f));
  EXPECT_EQ(changed.tempo(), Tempo(97.25f));
  EXPECT_EQ(changed.toBeatTime(frame), timeline.toBeatTime(frame));
  EXPECT_EQ(changeTempo(timeline, frame, Tempo(120.0f)), timeline);
}

TEST(QTimeline, JumpMapsTheFrameToTheBeatTime)
{
  const FrameTime frame = frameTimeFromQuanta(std::int64_t(44100) * 65536);
  const QTimeline jumped = jumpToBeatTime(kTimeline120, frame, beatTimeFromTicks(-3843840));
  EXPECT_EQ(jumped.toBeatTime(frame), beatTimeFromTicks(-3843840));
  EXPECT_EQ(ticks(kTimeline120.beatTimeIntercept()), 0);
}

TEST(QTimeline, PrintsOnOneLine)
{
  EXPECT_EQ(text(kTimeline120),
            "QTimeline{tempo: 120 beats/min, sampleRate: 44100 frames/s, beatTimeIntercept: 0 (0 / 3843840) beats}");
}

TEST(QTimeline, AcceptsTheLimits)
{
  for (float tempo : {6.0f, 1022.0f})
    for (int rate : {1000, 384000})
    {
      const QTimeline timeline{Tempo(tempo), SampleRate(rate), BeatTime()};
      EXPECT_EQ(timeline.toBeatTime(timeline.toFrameTime(beatTimeFromTicks(99999))), beatTimeFromTicks(99999));
    }
}

TEST(QTimelineDeathTest, TempiAndRatesOutsideTheLimitsAreFailedAssertions)
{
  const auto tempoReport = assertionReport("tempo >= kMinTempo && tempo <= kMaxTempo", "shared/time/src/QTimeline.cpp");
  const auto rateReport =
      assertionReport("sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate", "shared/time/src/QTimeline.cpp");
  VANTREL_EXPECT_ASSERTION_DEATH(QTimeline(Tempo(5.99f), SampleRate(44100), BeatTime()), tempoReport);
  VANTREL_EXPECT_ASSERTION_DEATH(QTimeline(Tempo(1022.5f), SampleRate(44100), BeatTime()), tempoReport);
  VANTREL_EXPECT_ASSERTION_DEATH(QTimeline(Tempo(0.0f), SampleRate(44100), BeatTime()), tempoReport);
  VANTREL_EXPECT_ASSERTION_DEATH(QTimeline(Tempo(120.0f), SampleRate(999), BeatTime()), rateReport);
  VANTREL_EXPECT_ASSERTION_DEATH(QTimeline(Tempo(120.0f), SampleRate(384001), BeatTime()), rateReport);
  VANTREL_EXPECT_ASSERTION_DEATH(changeTempo(kTimeline120, FrameTime(), Tempo(1023.0f)), tempoReport);
  VANTREL_EXPECT_ASSERTION_DEATH(QTimeline(kTimeline120).setSampleRate(SampleRate(0)), rateReport);
}

TEST(QTimeline, AGivenRatioIsTakenWithoutChecks)
{
  const QTimeline zero(Tempo(0.0f), SampleRate(44100), BeatTime(), detail::BeatToFrameQuantaRatio{});
  EXPECT_EQ(zero.tempo(), Tempo(0.0f));
  const QTimeline same(Tempo(120.0f), SampleRate(44100), BeatTime(),
                       detail::beatToFrameQuantaRatio(Tempo(120.0f), SampleRate(44100)));
  EXPECT_EQ(same, kTimeline120);
}
