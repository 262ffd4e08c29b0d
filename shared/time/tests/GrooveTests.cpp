#include "TimeLibTestHelpers.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/time/Groove.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace vantrel::time;
using namespace vantrel::time::literals;
using vantrel::time::testing::assertionReport;
using vantrel::time::testing::text;

namespace
{
const std::string kGrooveFile = "shared/time/src/Groove.cpp";

Beats q(double beats)
{
  return quantize(Beats(beats));
}

// Triplet swing of eighths: every second eighth moves to the last triplet.
Groove tripletSwing()
{
  return Groove(0.5_beats,
                {0.0_beats, q(2.0 / 3.0), 1.0_beats, q(5.0 / 3.0), 2.0_beats, q(8.0 / 3.0), 3.0_beats, q(11.0 / 3.0)});
}

// Two grid ticks pulled almost together, so that their interval would collapse
// below the largest amount.
Groove squeezedPair()
{
  return Groove(1.0_beats, {0.0_beats, 1.75_beats, q(1.8)});
}
} // namespace

TEST(Groove, TripletSwingMovesTheOffbeatEighths)
{
  const Groove groove = tripletSwing();
  EXPECT_EQ(groove.effectiveMaxGrooveAmount(), 1.3125);
  EXPECT_EQ(groove.straightToGrooveTime(0.5_beats, 1.0f), Beats(2562560.0 / 3843840.0));
  EXPECT_EQ(groove.straightToGrooveTime(0.25_beats, 1.0f), q(1.0 / 3.0));
  EXPECT_EQ(groove.straightToGrooveTime(1.0_beats, 1.0f), 1.0_beats);
  EXPECT_EQ(groove.straightToGrooveTime(0.5_beats, 0.5f), q(0.5 + 0.5 * (2.0 / 3.0 - 0.5)));
  EXPECT_EQ(groove.straightToGrooveTime(4.5_beats, 1.0f), q(4.0 + 2.0 / 3.0));
}

TEST(Groove, NegativeTimesUseTheLastTimeOfThePreviousLoop)
{
  const Groove groove = tripletSwing();
  const GroovePoint point = groove.groovePoint(-1, 1.0f);
  EXPECT_EQ(point.x, -0.5_beats);
  EXPECT_EQ(point.y, q(11.0 / 3.0 - 4.0));
  EXPECT_EQ(groove.straightToGrooveTime(-0.5_beats, 1.0f), q(-1.0 / 3.0));
  EXPECT_EQ(groove.grooveToStraightTime(q(-1.0 / 3.0), 1.0f), -0.5_beats);
}

TEST(Groove, AmountZeroReturnsTheInputBitForBit)
{
  const Groove groove = tripletSwing();
  const Beats offGrid(0.1234567891);
  EXPECT_EQ(groove.straightToGrooveTime(offGrid, 0.0f), offGrid);
  EXPECT_EQ(groove.grooveToStraightTime(offGrid, 0.0f), offGrid);
  EXPECT_FALSE(isQuantized(offGrid));
}

TEST(Groove, TimesARoundingErrorOffAGridTickConvertInTheIntervalHoldingThem)
{
  // -1861.6000000000001 ÷ 0.1 rounds to exactly -18616 although the time lies
  // just before grid tick -18616.
  const Groove groove(0.1_beats, {0.0_beats, 0.125_beats});
  const Beats time(-1861.6000000000001);
  ASSERT_FALSE(isQuantized(time));
  ASSERT_LT(time, quantize(0.1_beats * -18616.0));
  EXPECT_EQ(groove.straightToGrooveTime(time, 1.0f), q(-1861.6));
  EXPECT_EQ(groove.straightToGrooveTime(Beats(-1861.5), 1.0f), q(-1861.5 + 0.025));
}

TEST(Groove, WithoutTimesEveryTimeStaysStraight)
{
  const Groove groove(0.25_beats, vantrel::container::Array<Beats>());
  EXPECT_EQ(groove.effectiveMaxGrooveAmount(), 1.3125);
  for (float amount : {0.5f, 1.0f, 1.3125f})
    for (double t : {0.0, 0.25, 0.3, 1.0 / 3.0, -7.5})
    {
      SCOPED_TRACE(std::to_string(amount) + " " + std::to_string(t));
      EXPECT_EQ(groove.straightToGrooveTime(q(t), amount), q(t));
      EXPECT_EQ(groove.grooveToStraightTime(q(t), amount), q(t));
    }
}

TEST(Groove, AmountIsCappedBelowTheCollapseOfAnInterval)
{
  const Groove groove = squeezedPair();
  // The second interval shrinks from 1 beat to 0.05 at amount 1, and to 0 at 1 / 0.95.
  const double dy = (q(1.8) - 1.75_beats).value();
  EXPECT_DOUBLE_EQ(groove.effectiveMaxGrooveAmount(), 0.99 * 1.0 / (1.0 - dy));
  EXPECT_NEAR(groove.effectiveMaxGrooveAmount(), 0.99 / 0.95, 1e-6);
  // An interval that only collapses beyond the largest amount changes nothing.
  EXPECT_EQ(Groove(1.0_beats, {0.0_beats, 1.75_beats}).effectiveMaxGrooveAmount(), 1.3125);
  const GroovePoint capped = groove.groovePoint(1, 1.3125f);
  EXPECT_EQ(capped, groove.groovePoint(1, 1.32f));
  EXPECT_LT(capped.y, groove.groovePoint(2, 1.3125f).y);
  // groovePoint accepts any amount, capping it from above only.
  EXPECT_LT(groove.groovePoint(1, -1.0f).y, groove.groovePoint(1, 0.0f).y);
}

TEST(Groove, StraightToGroovedToStraightStaysWithinHalfATickScaledByTheSlope)
{
  auto rng = vantrel::time::testing::seededEngine(0x5eed0005);
  const std::vector<Groove> grooves = []
  {
    std::vector<Groove> g;
    g.push_back(tripletSwing());
    g.push_back(squeezedPair());
    g.push_back(Groove(q(1.0 / 3.0), {0.0_beats, q(1.0 / 3.0 - 0.25 / 3.0), q(2.0 / 3.0 + 0.2)}));
    return g;
  }();
  const double tick = 1.0 / double(kTicksPerBeat);
  for (const auto& groove : grooves)
  {
    SCOPED_TRACE(text(groove));
    for (int i = 0; i < 20000; ++i)
    {
      const float amount = std::uniform_real_distribution<float>(0.0f, kMaxGrooveAmount)(rng);
      const Beats t = toBeats(beatDurationFromTicks(
          std::uniform_int_distribution<std::int64_t>(-40 * kTicksPerBeat, 40 * kTicksPerBeat)(rng)));
      const Beats grooved = groove.straightToGrooveTime(t, amount);
      ASSERT_TRUE(isQuantized(grooved));
      const Beats back = groove.grooveToStraightTime(grooved, amount);
      // The grooved time is rounded to a tick; back in straight time that error
      // grows by the interval's straight-to-grooved slope, plus the final rounding.
      const auto k = static_cast<long long>(std::floor(t / groove.baseDuration()));
      double slope = 1.0;
      for (long long j = k - 1; j <= k + 1; ++j)
      {
        const auto p0 = groove.groovePoint(j, amount);
        const auto p1 = groove.groovePoint(j + 1, amount);
        slope = std::max(slope, (p1.x - p0.x) / (p1.y - p0.y));
      }
      ASSERT_LE(std::fabs((back - t).value()), (0.5 * slope + 0.5) * tick * (1 + 1e-9) + 1e-15)
          << "t " << t << " amount " << amount << " grooved " << grooved << " back " << back;
    }
  }
}

TEST(Groove, BothConversionsAreMonotonicForRealTimesOnAndOffTheTickGrid)
{
  auto rng = vantrel::time::testing::seededEngine(0x5eed0006);
  const std::vector<Groove> grooves = []
  {
    std::vector<Groove> g;
    g.push_back(tripletSwing());
    g.push_back(squeezedPair());
    g.push_back(Groove(0.1_beats, {0.0_beats, 0.175_beats, 0.2_beats}));
    return g;
  }();
  for (const auto& groove : grooves)
  {
    SCOPED_TRACE(text(groove));
    for (int run = 0; run < 200; ++run)
    {
      const float amount = std::uniform_real_distribution<float>(0.0f, kMaxGrooveAmount)(rng);
      // Neighbouring doubles around a random time, near grid ticks as often as not.
      double t = std::uniform_real_distribution<double>(-5000.0, 5000.0)(rng);
      if (run % 2 == 0)
        t = quantize(groove.baseDuration() * std::round(t / groove.baseDuration().value())).value();
      for (int i = 0; i < 8; ++i)
        t = std::nextafter(t, -1e300);
      Beats previousGrooved = groove.straightToGrooveTime(Beats(t), amount);
      Beats previousStraight = groove.grooveToStraightTime(Beats(t), amount);
      for (int i = 0; i < 16; ++i)
      {
        t = std::nextafter(t, 1e300);
        const Beats grooved = groove.straightToGrooveTime(Beats(t), amount);
        const Beats straight = groove.grooveToStraightTime(Beats(t), amount);
        ASSERT_LE(previousGrooved, grooved) << Beats(t) << " amount " << amount;
        ASSERT_LE(previousStraight, straight) << Beats(t) << " amount " << amount;
        previousGrooved = grooved;
        previousStraight = straight;
      }
    }
  }
}

TEST(Groove, GroovedGridTicksKeepTheirOrderAtEveryAmount)
{
  const Groove groove = squeezedPair();
  for (float amount : {0.0f, 0.5f, 1.0f, 1.3f, 1.3125f})
    for (long long k = -10; k < 10; ++k)
    {
      SCOPED_TRACE(std::to_string(amount) + " " + std::to_string(k));
      EXPECT_LT(groove.groovePoint(k, amount).y, groove.groovePoint(k + 1, amount).y);
    }
}

TEST(Groove, ATimeExactlyThreeQuartersOfAStepFromItsTickIsAccepted)
{
  const Groove groove(1.0_beats, {0.0_beats, 1.75_beats});
  EXPECT_EQ(groove.times()[1], 1.75_beats);
  EXPECT_EQ(groove.times().size(), 2u);
}

TEST(Groove, ConstructionTakesTheTimesOver)
{
  vantrel::container::Array<Beats> times{0.0_beats, 0.5_beats};
  const Groove groove(0.5_beats, std::move(times));
  EXPECT_EQ(times.size(), 0u);
  EXPECT_EQ(groove.times(), (vantrel::container::Array<Beats>{0.0_beats, 0.5_beats}));
}

TEST(Groove, PrintsOverSeveralLines)
{
  EXPECT_EQ(text(Groove(0.5_beats, {0.0_beats, 0.75_beats})),
            "Groove{\n  baseDuration: 0.5 beats\n  effectiveMaxGrooveAmount: 1.3125\n  times: [0 beats,0.75 beats]\n}");
  EXPECT_EQ(text(Groove(0.5_beats, vantrel::container::Array<Beats>())),
            "Groove{\n  baseDuration: 0.5 beats\n  effectiveMaxGrooveAmount: 1.3125\n  times: []\n}");
}

TEST(GrooveDeathTest, BrokenGroovesAreFailedAssertions)
{
  struct Case
  {
    const char* name;
    Beats baseDuration;
    std::vector<Beats> times;
    const char* expression;
  };
  const double tick = 1.0 / double(kTicksPerBeat);
  const std::vector<Case> cases = {
      {"zero base duration", 0.0_beats, {}, "baseDuration > 0.0_beats"},
      {"negative base duration", -0.5_beats, {}, "baseDuration > 0.0_beats"},
      {"base duration off the grid", Beats(1.0 / 9.0), {}, "isQuantized(baseDuration)"},
      {"time off the grid", 1.0_beats, {Beats(1.0 / 9.0)}, "isQuantized(time)"},
      {"time a tick beyond three quarters",
       1.0_beats,
       {0.0_beats, Beats(1.75 + tick)},
       "time >= lowerBound && time <= upperBound"},
      {"time before three quarters", 1.0_beats, {Beats(-0.75 - tick)}, "time >= lowerBound && time <= upperBound"},
      {"times out of order", 1.0_beats, {0.5_beats, 0.25_beats}, "point0.x < point1.x && point0.y <= point1.y"},
      {"last time beyond the next loop's first",
       1.0_beats,
       {-0.5_beats, 1.0_beats, 2.75_beats},
       "point0.x < point1.x && point0.y <= point1.y"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    vantrel::container::Array<Beats> times(c.times.size());
    times.assign(c.times.begin(), c.times.end());
    VANTREL_EXPECT_ASSERTION_DEATH(Groove(c.baseDuration, std::move(times)),
                                   assertionReport(c.expression, kGrooveFile));
  }
}

TEST(GrooveDeathTest, AmountsOutsideTheRangeAreFailedAssertionsInBothConversions)
{
  const Groove groove = tripletSwing();
  const auto report = assertionReport("grooveAmount >= 0.0f && grooveAmount <= kMaxGrooveAmount", kGrooveFile);
  VANTREL_EXPECT_ASSERTION_DEATH(groove.straightToGrooveTime(0.5_beats, 1.3126f), report);
  VANTREL_EXPECT_ASSERTION_DEATH(groove.straightToGrooveTime(0.5_beats, -0.0001f), report);
  VANTREL_EXPECT_ASSERTION_DEATH(groove.grooveToStraightTime(0.5_beats, 1.3126f), report);
  VANTREL_EXPECT_ASSERTION_DEATH(groove.grooveToStraightTime(0.5_beats, -0.0001f), report);
  EXPECT_EQ(groove.straightToGrooveTime(0.5_beats, 1.3125f), q(0.5 + 1.3125 * (2.0 / 3.0 - 0.5)));
}
