#include "vantrel/flip_model/FBreakpointFunctions.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;

Breakpoints curve(std::initializer_list<std::pair<double, double>> points)
{
  Breakpoints result;
  for (const auto& [t, v] : points)
    result.emplace_back(Beats(t), v);
  return result;
}

// A curve of a parameter kind: a fallback, ramps or steps, and for the
// squared kind a linear domain that is not the user's.
struct TestInfo
{
  double fallback = 0.0;
  bool interpolated = true;
  bool squared = false;

  double fallbackValue() const { return fallback; }
  bool areSegmentsInterpolated() const { return interpolated; }
  double userToLinear(double v) const { return squared ? v * v : v; }
  double linearToUser(double v) const { return squared ? std::sqrt(v) : v; }
};

const TestInfo kRamps{0.0, true};
const TestInfo kSteps{0.0, false};

TEST(GetValueAtTest, ReadsEmptyJumpsRampsAndSteps)
{
  struct Case
  {
    const char* name;
    TestInfo info;
    Breakpoints curve;
    double t;
    Direction direction;
    double expected;
  };
  const Case cases[] = {
      {"empty reads the fallback", {0.7, true}, {}, 1.0, Direction::kLeft, 0.7},
      {"empty per-note reads 0", {}, {}, 1.0, Direction::kRight, 0.0},
      {"jump from the left", kRamps, curve({{1, 0}, {1, 10}}), 1.0, Direction::kLeft, 0.0},
      {"jump from the right", kRamps, curve({{1, 0}, {1, 10}}), 1.0, Direction::kRight, 10.0},
      {"ramp", kRamps, curve({{0, 0}, {4, 1}}), 1.0, Direction::kLeft, 0.25},
      {"step", kSteps, curve({{0, 0}, {4, 1}}), 1.0, Direction::kLeft, 0.0},
      {"before the first", kRamps, curve({{2, 3}, {4, 1}}), 1.0, Direction::kLeft, 3.0},
      {"after the last", kRamps, curve({{2, 3}, {4, 1}}), 5.0, Direction::kRight, 1.0},
      {"ramp in the linear domain", {0.0, true, true}, curve({{0, 0}, {4, 2}}), 2.0, Direction::kLeft, std::sqrt(2.0)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(detail::getValueAt(c.info, c.curve, Beats(c.t), c.direction), c.expected);
  }
}

TEST(BeatTickRoundingTest, HalvesRoundAwayFromZero)
{
  const double tick = 1.0 / 3843840.0;
  EXPECT_EQ(detail::roundToBeatTick(Beats(tick / 2)).value(), tick);
  EXPECT_EQ(detail::roundToBeatTick(Beats(-tick / 2)).value(), -tick);
  EXPECT_EQ(detail::roundToBeatTick(Beats(tick * 0.49)).value(), 0.0);
  EXPECT_EQ(detail::roundToBeatTick(Beats(2.0 + tick * 0.51)).value(), 2.0 + tick);
  EXPECT_EQ(detail::roundToBeatTick(Beats(3.0)).value(), 3.0);
}

TEST(InsertSegmentTest, WorkedCurves)
{
  struct Case
  {
    const char* name;
    TestInfo info;
    Breakpoints before;
    Segment segment;
    Breakpoints expected;
  };
  const Case cases[] = {
      {"bounded into a flat curve", kRamps, curve({{0, 0}, {4, 0}}), BoundedSegment(Beats(1), Beats(2), 5, 5),
       curve({{0, 0}, {1, 0}, {1, 5}, {2, 5}, {2, 0}, {4, 0}})},
      {"values equal to the curve's add nothing", kRamps, curve({{0, 0}, {4, 0}}),
       BoundedSegment(Beats(1), Beats(2), 0, 0), curve({{0, 0}, {4, 0}})},
      {"left-bounded drops everything from its start", kRamps, curve({{0, 0}, {4, 8}}), LeftBoundedSegment{Beats(2), 3},
       curve({{0, 0}, {2, 4}, {2, 3}})},
      {"right-bounded drops everything up to its end", kRamps, curve({{0, 0}, {4, 8}}),
       RightBoundedSegment{Beats(2), 3}, curve({{2, 3}, {2, 4}, {4, 8}})},
      {"into an empty curve",
       {0.3, true},
       {},
       BoundedSegment(Beats(1), Beats(2), 0.5),
       curve({{1, 0.3}, {1, 0.5}, {2, 0.5}, {2, 0.3}})},
      {"into an empty curve at the fallback",
       {0.3, true},
       {},
       BoundedSegment(Beats(1), Beats(2), 0.3),
       curve({{1, 0.3}})},
      {"a step curve holds the start value", kSteps, curve({{0, 0}, {4, 0}}), BoundedSegment(Beats(1), Beats(2), 2, 9),
       curve({{0, 0}, {1, 2}, {2, 0}, {4, 0}})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Breakpoints edited = c.before;
    detail::insertSegment(c.info, edited, c.segment);
    EXPECT_EQ(edited, c.expected);
  }
}

TEST(SimplifiedBreakpointsTest, KeepsOnlyBreakpointsThatShapeTheCurve)
{
  struct Case
  {
    const char* name;
    bool interpolated;
    Breakpoints breakpoints;
    Breakpoints expected;
  };
  const Case cases[] = {
      {"flat ramp keeps its first", true, curve({{0, 1}, {1, 1}, {2, 1}}), curve({{0, 1}})},
      {"step loses a repeated value", false, curve({{0, 1}, {1, 1}, {2, 2}}), curve({{0, 1}, {2, 2}})},
      {"equal pair keeps one", true, curve({{1, 0.2}, {1, 0.2}}), curve({{1, 0.2}})},
      {"a jump keeps first and last", true, curve({{1, 0.2}, {1, 0.5}, {1, 0.8}}), curve({{1, 0.2}, {1, 0.8}})},
      {"a step jump keeps its last after another value", false, curve({{0, 0.1}, {1, 0.2}, {1, 0.5}, {1, 0.8}}),
       curve({{0, 0.1}, {1, 0.8}})},
      {"a sloped line is kept", true, curve({{0, 0}, {1, 1}, {2, 2}}), curve({{0, 0}, {1, 1}, {2, 2}})},
      {"a lone breakpoint is kept", true, curve({{3, 4}}), curve({{3, 4}})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::simplifiedBreakpoints(c.interpolated, c.breakpoints, c.breakpoints.begin(), c.breakpoints.end()),
              c.expected);
  }
}

TEST(SimplifiedBreakpointsDeathTest, ARangeThatSplitsARunOfEqualTimesIsFatal)
{
  const Breakpoints breakpoints = curve({{0, 0}, {1, 1}, {1, 2}, {2, 0}});
  VANTREL_EXPECT_ASSERTION_DEATH(
      detail::simplifiedBreakpoints(true, breakpoints, breakpoints.begin() + 2, breakpoints.end()),
      "std::prev\\(iBegin\\)->beatTime\\(\\) < iBegin->beatTime\\(\\)");
  VANTREL_EXPECT_ASSERTION_DEATH(
      detail::simplifiedBreakpoints(true, breakpoints, breakpoints.begin(), breakpoints.begin() + 2),
      "std::prev\\(iEnd\\)->beatTime\\(\\) < iEnd->beatTime\\(\\)");
}

TEST(CopyRangeTest, WorkedCurves)
{
  struct Case
  {
    const char* name;
    TestInfo info;
    Breakpoints source;
    Breakpoints destination;
    double sourceStart, sourceEnd, destinationStart;
    bool useBefore, useAfter;
    Breakpoints expected;
  };
  const Case cases[] = {
      {"into an empty curve",
       kRamps,
       curve({{0, 0}, {2, 10}, {4, 0}}),
       {},
       1,
       3,
       0,
       false,
       false,
       curve({{0, 5}, {1, 10}, {2, 5}})},
      {"no edge breakpoint needed", kRamps, curve({{0, 3}, {4, 3}}), curve({{0, 3}, {20, 3}}), 0, 4, 10, false, false,
       curve({{0, 3}, {20, 3}})},
      {"edge values equal to the fallback",
       kRamps,
       curve({{0, 0}, {4, 0}}),
       {},
       0,
       4,
       10,
       false,
       false,
       curve({{10, 0}})},
      {"destination values outside with the flags",
       {0.5, true},
       curve({{0, 1}, {4, 1}}),
       {},
       0,
       4,
       2,
       true,
       true,
       curve({{2, 0.5}, {2, 1}, {6, 1}, {6, 0.5}})},
      // The edge breakpoints of the end must not change what the start reads.
      {"a ramp from the fallback value into an empty curve", kRamps, curve({{0, 0}, {2, 10}}), {}, 0, 1, 0, false,
       false, curve({{0, 0}, {1, 5}})},
      {"a step from the fallback value into an empty curve", kSteps, curve({{0, 0}, {2, 10}}), {}, 0, 2, 5, false,
       false, curve({{5, 0}, {7, 10}})},
      {"a step curve", kSteps, curve({{0, 1}, {2, 2}, {4, 3}}), curve({{0, 7}, {8, 7}}), 1, 3, 4, false, false,
       curve({{0, 7}, {4, 1}, {5, 2}, {6, 7}, {8, 7}})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(copyRange(c.info, c.source, c.destination, Beats(c.sourceStart), Beats(c.sourceEnd),
                        Beats(c.destinationStart), c.useBefore, c.useAfter),
              c.expected);
  }
}

// Sampling oracle: the curve read from both sides at every time where
// anything can change, and between them.
std::vector<std::pair<double, double>> sample(const TestInfo& info, const Breakpoints& c, const std::set<double>& times)
{
  std::vector<std::pair<double, double>> values;
  for (double t : times)
    values.emplace_back(detail::getValueAt(info, c, Beats(t), Direction::kLeft),
                        detail::getValueAt(info, c, Beats(t), Direction::kRight));
  return values;
}

bool sameSamples(const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b)
{
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].first - b[i].first) > 1e-9 || std::fabs(a[i].second - b[i].second) > 1e-9)
      return false;
  return true;
}

TEST(InsertSegmentPropertyTest, InsideIsTheSegmentOutsideTheOldCurveAndNoWrittenBreakpointIsRedundant)
{
  const unsigned seed = 20261218;
  std::mt19937 random(seed);
  auto quarter = [&](int maxQuarters) { return std::uniform_int_distribution<int>(0, maxQuarters)(random) / 4.0; };
  auto value = [&] { return static_cast<double>(std::uniform_int_distribution<int>(0, 3)(random)); };

  for (int round = 0; round < 2000; ++round)
  {
    std::ostringstream trace;
    trace << "seed " << seed << ", round " << round;
    const TestInfo info{value(), round % 2 == 0};
    // A random old curve, itself free of redundant breakpoints.
    Breakpoints old;
    const int count = std::uniform_int_distribution<int>(0, 6)(random);
    std::set<double> oldTimes;
    for (int i = 0; i < count; ++i)
      oldTimes.insert(quarter(32));
    for (double t : oldTimes)
    {
      old.emplace_back(Beats(t), value());
      if (std::uniform_int_distribution<int>(0, 4)(random) == 0)
        old.emplace_back(Beats(t), value());
    }
    old = detail::simplifiedBreakpoints(info.interpolated, old, old.begin(), old.end());

    double s = quarter(32);
    double e = quarter(32);
    if (e < s)
      std::swap(s, e);
    // A segment of no length on a slope leaves a breakpoint on a straight line.
    if (s == e)
      e += 0.25;
    // Flat segments on ramps: a ramp that continues a slope would keep a breakpoint on a straight line.
    const double startValue = value();
    const double endValue = info.interpolated ? startValue : value();
    Breakpoints edited = old;
    detail::insertSegment(info, edited, BoundedSegment(Beats(s), Beats(e), startValue, endValue));
    trace << (info.interpolated ? ", ramps" : ", steps") << ", fallback " << info.fallback << ", old {";
    for (const auto& b : old)
      trace << b << " ";
    trace << "}, segment " << BoundedSegment(Beats(s), Beats(e), startValue, endValue) << ", result {";
    for (const auto& b : edited)
      trace << b << " ";
    trace << "}";
    SCOPED_TRACE(trace.str());

    std::set<double> times{-1.0, 9.0, s, e};
    for (const auto& b : old)
      times.insert(b.beatTime().value());
    for (const auto& b : edited)
      times.insert(b.beatTime().value());
    std::set<double> probes = times;
    for (auto it = times.begin(); std::next(it) != times.end(); ++it)
      probes.insert((*it + *std::next(it)) / 2);

    ASSERT_TRUE(std::is_sorted(edited.begin(), edited.end(),
                               [](const FBreakpoint& a, const FBreakpoint& b) { return a.beatTime() < b.beatTime(); }));
    for (double t : probes)
    {
      SCOPED_TRACE(::testing::Message() << "t = " << t);
      const double left = detail::getValueAt(info, edited, Beats(t), Direction::kLeft);
      const double right = detail::getValueAt(info, edited, Beats(t), Direction::kRight);
      // A step curve reads a lone breakpoint's own value from the left at its time.
      if (t < s || (t == s && s < e && info.interpolated))
      {
        EXPECT_NEAR(left, detail::getValueAt(info, old, Beats(t), Direction::kLeft), 1e-9);
      }
      if (t > e || (t == e && s < e))
      {
        EXPECT_NEAR(right, detail::getValueAt(info, old, Beats(t), Direction::kRight), 1e-9);
      }
      if (s < t && t < e)
      {
        EXPECT_NEAR(left, startValue, 1e-9);
      }
      if (t == s && s < e)
      {
        EXPECT_NEAR(right, startValue, 1e-9);
      }
    }

    // The breakpoints the insertion wrote; the old ones around it are left as they are.
    const auto sampled = sample(info, edited, probes);
    for (size_t i = 0; i < edited.size(); ++i)
    {
      // A lone breakpoint is kept even at the fallback value.
      if (edited[i].beatTime() < Beats(s) || edited[i].beatTime() > Beats(e) || edited.size() == 1)
        continue;
      Breakpoints without = edited;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
      EXPECT_FALSE(sameSamples(sample(info, without, probes), sampled)) << "breakpoint " << i << " is redundant";
    }
  }
}

} // namespace
