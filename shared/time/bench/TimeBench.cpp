#include "vantrel/time/Groove.h"
#include "vantrel/time/QTimeline.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

using namespace vantrel::time;
using namespace vantrel::time::literals;

namespace
{
using uint128 = detail::uint128;

constexpr std::size_t kInputs = 4096;

const Tempo kTempo(123.4f);
const SampleRate kRate(48000);

// Baseline: the timeline's conversions written with plain unsigned 128-bit
// division, which the reciprocal division has to beat.
class Int128Division
{
public:
  Int128Division() : mRatio(detail::beatToFrameQuantaRatio(kTempo, kRate))
  {
    mCeilQuotient = (mRatio.denominator + mRatio.numerator - 1) / mRatio.numerator;
    mCeilRemainder = mCeilQuotient * mRatio.numerator - mRatio.denominator;
  }

  std::int64_t toBeatTime(std::int64_t q) const
  {
    const std::int64_t a = floorTicks(q);
    const std::int64_t p = floorTicks((q & ~std::int64_t(0xFFFF)) - 1);
    return a == p ? a + 1 : a;
  }

  std::int64_t toFrameTime(std::int64_t d) const
  {
    const std::uint64_t magnitude = d < 0 ? 0 - std::uint64_t(d) : std::uint64_t(d);
    const uint128 product = uint128(magnitude) * mRatio.denominator;
    const auto quotient = std::uint64_t(product / mRatio.numerator);
    const auto remainder = std::uint64_t(product % mRatio.numerator);
    std::int64_t q;
    std::uint64_t rho;
    if (d >= 0)
    {
      q = std::int64_t(quotient) + (remainder != 0);
      rho = remainder != 0 ? mRatio.numerator - remainder : 0;
    }
    else
    {
      q = -std::int64_t(quotient);
      rho = remainder;
    }
    const std::int64_t p = q - std::int64_t(mCeilQuotient) + (mCeilRemainder > rho);
    const std::int64_t frameStart = q & ~std::int64_t(0xFFFF);
    return p < frameStart ? frameStart : q;
  }

private:
  std::int64_t floorTicks(std::int64_t q) const
  {
    const std::uint64_t magnitude = q < 0 ? 0 - std::uint64_t(q) : std::uint64_t(q);
    const uint128 product = uint128(magnitude) * mRatio.numerator;
    const auto quotient = std::uint64_t(product / mRatio.denominator);
    if (q >= 0)
      return std::int64_t(quotient);
    return -std::int64_t(quotient) - (product % mRatio.denominator != 0);
  }

  detail::BeatToFrameQuantaRatio mRatio;
  std::uint64_t mCeilQuotient;
  std::uint64_t mCeilRemainder;
};

std::vector<std::int64_t> randomValues(std::int64_t max)
{
  std::mt19937_64 rng(0xbe4c4);
  std::uniform_int_distribution<std::int64_t> dist(-max, max);
  std::vector<std::int64_t> values(kInputs);
  for (auto& v : values)
    v = dist(rng);
  return values;
}

// About ten hours of song time either way.
const std::vector<std::int64_t> kTicks = randomValues(kTicksPerBeat * 80000);
const std::vector<std::int64_t> kQuanta = randomValues(std::int64_t(48000) * 36000 * 65536);

// The timeline's own conversions, through reciprocal division.
class FastDivide
{
public:
  FrameTime toFrameTime(std::int64_t ticks) const { return mTimeline.toFrameTime(beatTimeFromTicks(ticks)); }
  BeatTime toBeatTime(std::int64_t quanta) const { return mTimeline.toBeatTime(frameTimeFromQuanta(quanta)); }

private:
  const QTimeline mTimeline{kTempo, kRate, BeatTime()};
};

// Beat times of about ten hours either way to frame times.
template <typename Subject>
void BM_ToFrameTime(benchmark::State& state)
{
  const Subject timeline;
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(timeline.toFrameTime(kTicks[i]));
    i = (i + 1) % kInputs;
  }
}

// Frame times of about ten hours either way to beat times.
template <typename Subject>
void BM_ToBeatTime(benchmark::State& state)
{
  const Subject timeline;
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(timeline.toBeatTime(kQuanta[i]));
    i = (i + 1) % kInputs;
  }
}

const Groove& tripletSwing()
{
  static const Groove groove(0.5_beats, {0.0_beats, quantize(Beats(2.0 / 3.0)), 1.0_beats, quantize(Beats(5.0 / 3.0))});
  return groove;
}

std::vector<Beats> grooveInputs()
{
  std::vector<Beats> beats;
  for (auto t : kTicks)
    beats.push_back(toBeats(beatDurationFromTicks(t % (kTicksPerBeat * 1000))));
  return beats;
}
const std::vector<Beats> kBeats = grooveInputs();

// Baseline: the least a conversion does, putting one real beat time on the tick grid.
struct Quantize
{
  Beats convert(Beats beats) const { return quantize(beats); }
};

// A triplet swing applied at 80 %.
struct StraightToGrooveTime
{
  auto convert(Beats beats) const { return mGroove.straightToGrooveTime(beats, 0.8f); }
  const Groove& mGroove = tripletSwing();
};

// The same swing taken out again.
struct GrooveToStraightTime
{
  auto convert(Beats beats) const { return mGroove.grooveToStraightTime(beats, 0.8f); }
  const Groove& mGroove = tripletSwing();
};

template <typename Subject>
void BM_GrooveConversion(benchmark::State& state)
{
  const Subject subject;
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(subject.convert(kBeats[i]));
    i = (i + 1) % kInputs;
  }
}
} // namespace

BENCHMARK_TEMPLATE(BM_ToFrameTime, Int128Division);
BENCHMARK_TEMPLATE(BM_ToFrameTime, FastDivide);
BENCHMARK_TEMPLATE(BM_ToBeatTime, Int128Division);
BENCHMARK_TEMPLATE(BM_ToBeatTime, FastDivide);
BENCHMARK_TEMPLATE(BM_GrooveConversion, Quantize);
BENCHMARK_TEMPLATE(BM_GrooveConversion, StraightToGrooveTime);
BENCHMARK_TEMPLATE(BM_GrooveConversion, GrooveToStraightTime);
