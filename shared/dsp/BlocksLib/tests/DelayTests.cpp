#include "BlocksTestHelpers.h"

#include "vantrel/blocks/delay/Delay.h"
#include "vantrel/dsp/FastMath.h"
#include "vantrel/realtime/NoDenormalScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace vantrel::blocks::delay;
using vantrel::dsp::StereoPair;

namespace
{
using Pair = StereoPair<float>;

// How a test wants the delay to follow time changes.
enum class Follow
{
  Jump,
  Fade,
  Tape,   // Repitch, cubic reads, tape form
  Legacy, // Repitch with eco: linear reads, two-stage smoothing
};

const char* name(Follow f)
{
  switch (f)
  {
  case Follow::Jump:
    return "jump";
  case Follow::Fade:
    return "fade";
  case Follow::Tape:
    return "tape repitch";
  default:
    return "legacy repitch";
  }
}

// A wet-only delay with the given times (seconds).
std::unique_ptr<Delay> makeDelay(float rate, Follow follow, Pair times)
{
  auto d = std::make_unique<Delay>(rate);
  d->setDryWetRatio(1.0f);
  d->setDelayTimes(times);
  d->setEcoProcessing(follow == Follow::Legacy);
  d->setSmoothingMode(follow == Follow::Jump   ? SmoothingMode::Jump
                      : follow == Follow::Fade ? SmoothingMode::Fade
                                               : SmoothingMode::Repitch);
  d->reset();
  return d;
}

std::vector<Pair> run(Delay& d, const std::vector<Pair>& input)
{
  std::vector<Pair> out;
  out.reserve(input.size());
  for (const auto& x : input)
    out.push_back(d.tick(x));
  return out;
}

std::vector<Pair> impulse(std::size_t length, Pair first)
{
  std::vector<Pair> x(length);
  x[0] = first;
  return x;
}

class DelayTest : public ::testing::Test
{
  vantrel::realtime::NoDenormalScope mNoDenormals;
};

// 2^11 * 25 Hz: whole-sample delays of 2^-k seconds are exact.
constexpr float kExactRate = 51200.0f;
constexpr float kHundredSamples = 0.001953125f;
} // namespace

TEST_F(DelayTest, SizesReadPositionsAndFreezeRampFollowTheSampleRate)
{
  Delay d(44100.0f);
  EXPECT_EQ(d.delayLineSize(), 234616u);
  EXPECT_EQ(d.maxReadableIndex(), 234613.0f);
  EXPECT_EQ(d.delayTimesToSamples({10.0f, 0.0f}), (Pair{234613.0f, 1.0f}));
  EXPECT_FALSE(d.isActive());
  EXPECT_EQ(d.ticker().filledSlotCount(), 192u);
  // After construction the block runs slot 4: eco reads with the legacy repitch.
  Delay twin(44100.0f);
  for (int i = 0; i < 2000; ++i)
  {
    const Pair x{std::sin(0.01f * i), std::cos(0.013f * i)};
    ASSERT_EQ(d.tick(x), twin.ticker().slot(4)(x)) << i;
  }
  d.reset();
  EXPECT_EQ(d.dryWetGains(), (vantrel::dsp::DryWetGains<float>{0.5f, 0.5f}));

  Delay e(48000.0f);
  e.setFreezeEnabled(true);
  EXPECT_EQ(e.freeze().remaining, 1199u);
  for (int i = 0; i < 1199; ++i)
    e.tick({0.0f, 0.0f});
  EXPECT_EQ(e.freeze().value, 1.0f);
  e.setFreezeEnabled(true);
  EXPECT_EQ(e.freeze().remaining, 0u);
  EXPECT_EQ(e.freeze().value, 1.0f);

  // Filter cutoffs: the band around the centre, with its limits.
  const auto g = [&](float hz) { return vantrel::dsp::prewarpedCoefficient(6.2831855f * hz / 48000.0f); };
  e.setFilterBandwidth(2.0f);
  EXPECT_EQ(e.filterCoefficients()[0], g(500.0f));
  EXPECT_EQ(e.filterCoefficients()[2], g(2000.0f));
  e.setFilterFrequency(100.0f);
  e.setFilterBandwidth(4.0f);
  EXPECT_EQ(e.filterCoefficients()[1], g(50.0f));
  EXPECT_EQ(e.filterCoefficients()[3], g(400.0f));
  EXPECT_EQ(Delay::getLowpassCutoff(10000.0f, 4.0f, 1.0f), 18000.0f);
}

TEST_F(DelayTest, SteadyDelaysOfEveryModeEchoEveryHundredSamplesHalving)
{
  for (Follow follow : {Follow::Jump, Follow::Fade, Follow::Tape, Follow::Legacy})
  {
    SCOPED_TRACE(name(follow));
    auto d = makeDelay(kExactRate, follow, {kHundredSamples, kHundredSamples});
    d->setFeedbackGain(0.5f);
    const auto out = run(*d, impulse(450, {1.0f, -1.0f}));
    for (std::size_t n = 0; n < out.size(); ++n)
    {
      const float expected = n > 0 && n % 100 == 0 ? std::pow(0.5f, float(n / 100 - 1)) : 0.0f;
      ASSERT_NEAR(out[n].left, expected, 1e-5f) << n;
      ASSERT_NEAR(out[n].right, -expected, 1e-5f) << n;
    }
    EXPECT_TRUE(d->isActive());
  }
}

TEST_F(DelayTest, ZeroDelayReadsOneOrTwoPlacesBack)
{
  struct Case
  {
    Follow follow;
    std::size_t echoAt;
  };
  for (const Case& c : {Case{Follow::Jump, 2}, Case{Follow::Fade, 2}, Case{Follow::Legacy, 2}, Case{Follow::Tape, 3}})
  {
    SCOPED_TRACE(name(c.follow));
    auto d = makeDelay(48000.0f, c.follow, {0.0f, 0.0f});
    // Past the first samples after a clear, where the written count still limits the tape read.
    std::vector<Pair> x(40);
    x[20] = {1.0f, 1.0f};
    const auto out = run(*d, x);
    EXPECT_NEAR(out[20 + c.echoAt].left, 1.0f, 1e-5f);
  }
}

TEST_F(DelayTest, PingPongSendsAMonoSumLeftThenRight)
{
  auto d = makeDelay(kExactRate, Follow::Jump, {kHundredSamples, kHundredSamples / 2.0f});
  d->setPingPongEnabled(true);
  d->setFeedbackGain(0.5f);
  const auto out = run(*d, impulse(600, {1.0f, 0.0f}));
  const float m = 0.70710677f;
  struct Echo
  {
    std::size_t at;
    float left;
    float right;
  };
  const Echo echoes[] = {{100, m, 0}, {150, 0, m}, {250, m * 0.5f, 0}, {300, 0, m * 0.5f}, {400, m * 0.25f, 0},
                         {450, 0, m * 0.25f}, {550, m * 0.125f, 0}};
  std::vector<Pair> expected(out.size());
  for (const auto& e : echoes)
    expected[e.at] = {e.left, e.right};
  for (std::size_t n = 0; n < out.size(); ++n)
  {
    ASSERT_NEAR(out[n].left, expected[n].left, 1e-6f) << n;
    ASSERT_NEAR(out[n].right, expected[n].right, 1e-6f) << n;
  }
}

TEST_F(DelayTest, FreezeLoopsTheLinesAtTheirLevelAndShutsTheInputOut)
{
  const float rate = 48000.0f;
  const std::size_t period = 4800;
  auto d = makeDelay(rate, Follow::Jump, {0.1f, 0.1f});
  const auto sine = [&](std::size_t n, float hz) { return std::sin(2.0f * std::numbers::pi_v<float> * hz * n / rate); };
  for (std::size_t n = 0; n < 3 * period; ++n)
    d->tick({sine(n, 440.0f), sine(n, 660.0f)});
  d->setFreezeEnabled(true);
  std::vector<Pair> out;
  for (std::size_t n = 0; n < 6 * period; ++n)
    out.push_back(d->tick({sine(n, 1234.0f), 0.5f}));
  // Once the 25 ms fade is over, every pass repeats the frozen loop exactly.
  for (std::size_t n = 2 * period; n < 5 * period; ++n)
  {
    ASSERT_EQ(out[n + period].left, out[n].left) << n;
    ASSERT_EQ(out[n + period].right, out[n].right) << n;
  }
  // The part of the loop written before the freeze fade began holds the old level.
  double energy = 0.0;
  const std::size_t from = 2 * period + 1300;
  const std::size_t to = 3 * period - 100;
  for (std::size_t n = from; n < to; ++n)
    energy += out[n].left * out[n].left;
  EXPECT_NEAR(std::sqrt(energy / double(to - from)), std::sqrt(0.5), 0.01);

  // Off again: the input returns within the fade.
  d->setFreezeEnabled(false);
  for (std::size_t n = 0; n < period + 1200; ++n)
    d->tick({0.0f, 0.0f});
  EXPECT_NEAR(d->tick({0.0f, 0.0f}).left, 0.0f, 1e-6f);
}

TEST_F(DelayTest, BandFilterOfTheFirstEchoMatchesScipy)
{
  const float rate = 48000.0f;
  auto d = makeDelay(rate, Follow::Jump, {100.0f / rate, 100.0f / rate});
  d->setFilterEnabled(true);
  d->setFilterFrequency(1000.0f);
  d->setFilterBandwidth(4.0f);
  const auto out = run(*d, impulse(100 + 16384, {1.0f, 1.0f}));
  // The dry part is not filtered; the echo is the filter's impulse response.
  std::vector<double> response;
  const std::size_t onset = 100;
  for (std::size_t n = onset - 1; n < out.size(); ++n)
    response.push_back(out[n].left);
  // The read position 99 is exact only up to rounding of 100 / rate * rate, so
  // the echo may start one sample early by a hair: compare with the response
  // taken from one sample before the onset.
  const std::vector<double> frequencies{30, 100, 250, 500, 1000, 2000, 4000, 8000, 16000};
  const auto reference = vantrel::blocks::testing::analogReference(rate, "lp2:4000,hp2:250", frequencies);
  for (std::size_t i = 0; i < reference.size(); ++i)
  {
    const auto measured = vantrel::blocks::testing::dtft(response, frequencies[i], rate) *
                          std::polar(1.0, 2.0 * std::numbers::pi * frequencies[i] / rate);
    EXPECT_NEAR(std::abs(measured - reference[i]), 0.0, 2e-3 * std::max(0.1, std::abs(reference[i])))
        << frequencies[i] << " Hz: " << measured << " vs " << reference[i];
  }
}

TEST_F(DelayTest, TimeModulationInJumpAlternatesBetweenTwiceAndHalfTheTime)
{
  const float rate = 48000.0f;
  auto d = makeDelay(rate, Follow::Jump, {0.01f, 0.01f});
  d->setModulationAmountTime(1.0f);
  d->setModulationFrequency(2.0f);
  // A ramp input shows the delay of every sample: n - y[n].
  std::size_t longer = 0;
  std::size_t shorter = 0;
  const std::size_t total = 4 * 24000;
  for (std::size_t n = 0; n < total + 2000; ++n)
  {
    const auto y = d->tick({static_cast<float>(n), 0.0f});
    if (n < 2000)
      continue;
    const float delay = static_cast<float>(n) - y.left;
    if (std::abs(delay - 960.0f) < 0.01f)
      ++longer;
    else if (std::abs(delay - 240.0f) < 0.01f)
      ++shorter;
  }
  EXPECT_EQ(longer + shorter, total);
  EXPECT_NEAR(double(longer) / total, 0.75, 0.001);
}

TEST_F(DelayTest, FadeReachesANewTimeWithinTwoFadesWithoutRepitch)
{
  const float rate = 48000.0f;
  auto d = makeDelay(rate, Follow::Fade, {0.05f, 0.05f});
  std::vector<float> x;
  const auto input = [&](std::size_t n) { return std::sin(0.05f * n) + 0.3f * std::sin(0.013f * n); };
  for (std::size_t n = 0; n < 12000; ++n)
  {
    x.push_back(input(n));
    d->tick({x.back(), x.back()});
  }
  d->setDelayTimes({0.1f, 0.1f});
  const std::size_t change = x.size();
  for (std::size_t n = change; n < change + 2400 + 4800; ++n)
  {
    x.push_back(input(n));
    const float y = d->tick({x.back(), x.back()}).left;
    const float old = x[n - 2400];
    const float fresh = x[n - 4800];
    if (n >= change + 2400)
    {
      ASSERT_NEAR(y, fresh, 1e-5f) << n - change;
    }
    else
    {
      // Between the two positions, never a third: no pitch change.
      ASSERT_NEAR(std::abs(y - old) + std::abs(y - fresh), std::abs(old - fresh), 1e-5f) << n - change;
    }
  }
}

TEST_F(DelayTest, RepitchGlideBendsThePitchByTheSlopeOfTheDelay)
{
  const float rate = 48000.0f;
  const float hz = 500.0f;
  auto d = makeDelay(rate, Follow::Tape, {0.05f, 0.05f});
  const auto sine = [&](std::size_t n) { return std::sin(2.0 * std::numbers::pi * hz * n / rate); };
  std::size_t n = 0;
  for (; n < 6000; ++n)
    d->tick({float(sine(n)), 0.0f});
  d->setDelayTimes({0.1f, 0.1f});
  const std::size_t change = n;
  // The smoothed delay in read positions, as the block smooths it.
  const double c = 1.0 - std::exp(std::log(0.02) / (0.4 * rate));
  std::vector<double> smoothed(n, 0.05 * rate - 1.0);
  std::vector<float> y;
  for (; n < change + 40000; ++n)
  {
    smoothed.push_back(smoothed.back() + c * (0.1 * rate - 1.0 - smoothed.back()));
    y.push_back(d->tick({float(sine(n)), 0.0f}).left);
  }
  // Tape passing a head: the delay D(n) is how far back the speeds 1/s add up
  // to one sample's worth of travel; the pitch ratio is 1 - dD/dn.
  const auto delayAt = [&](std::size_t at) {
    double travelled = 0.0;
    for (std::size_t k = 0;; ++k)
    {
      const double speed = 1.0 / smoothed[at - k];
      if (travelled + speed >= 1.0)
        return double(k) + (1.0 - travelled) / speed;
      travelled += speed;
    }
  };
  for (std::size_t at : {1000u, 5000u, 12000u, 20000u, 30000u})
  {
    const std::size_t window = 960;
    std::vector<double> crossings;
    for (std::size_t i = at; i < at + window; ++i)
      if (y[i - 1] < 0.0f && y[i] >= 0.0f)
        crossings.push_back(double(i - 1) + y[i - 1] / (y[i - 1] - y[i]));
    ASSERT_GE(crossings.size(), 3u);
    const double measured = (crossings.size() - 1) / (crossings.back() - crossings.front()) * rate / hz;
    const std::size_t mid = change + at + window / 2;
    const double expected = 1.0 - (delayAt(mid + 240) - delayAt(mid - 240)) / 480.0;
    EXPECT_NEAR(measured, expected, 0.01) << at;
  }
}

TEST_F(DelayTest, ResetSilencesAndSameModeChangesNothing)
{
  auto d = makeDelay(48000.0f, Follow::Tape, {0.01f, 0.02f});
  d->setFeedbackGain(0.9f);
  d->setDryWetRatio(0.5f);
  for (int i = 0; i < 5000; ++i)
    d->tick({0.5f, -0.5f});
  EXPECT_TRUE(d->isActive());
  d->reset();
  EXPECT_FALSE(d->isActive());
  const float dry = d->dryWetGains().dry;
  for (int i = 0; i < 3000; ++i)
  {
    const auto y = d->tick({0.25f, 0.25f});
    if (i < 480)
    {
      ASSERT_EQ(y.left, 0.25f * dry) << i;
    }
  }

  auto a = makeDelay(48000.0f, Follow::Tape, {0.01f, 0.01f});
  auto b = makeDelay(48000.0f, Follow::Tape, {0.01f, 0.01f});
  for (auto* delay : {a.get(), b.get()})
  {
    for (int i = 0; i < 1000; ++i)
      delay->tick({std::sin(0.1f * i), 0.0f});
    delay->setDelayTimes({0.02f, 0.02f});
  }
  b->setSmoothingMode(SmoothingMode::Repitch);
  b->setSmoothingMode(static_cast<SmoothingMode>(3)); // not a mode: ignored
  EXPECT_EQ(b->smoothingMode(), SmoothingMode::Repitch);
  for (int i = 0; i < 3000; ++i)
    ASSERT_EQ(a->tick({std::sin(0.1f * i), 0.0f}), b->tick({std::sin(0.1f * i), 0.0f})) << i;
}
