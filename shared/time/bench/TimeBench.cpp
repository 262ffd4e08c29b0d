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

// The timeline's conversions written with plain unsigned 128-bit division, the
// baseline the reciprocal division has to beat.
class Int128Timeline
{
public:
  Int128Timeline(Tempo tempo, SampleRate rate) : mRatio(detail::beatToFrameQuantaRatio(tempo, rate))
  {
    mCeilQuotient = (mRatio.denominator + mRatio.numerator - 1) / mRatio.numerator;
    mCeilRemainder = mCeilQuotient * mRatio.numerator - mRatio.denominator;
  }

  std::int64_t toBeatTicks(std::int64_t q) const
  {
    const std::int64_t a = floorTicks(q);
    const std::int64_t p = floorTicks((q & ~std::int64_t(0xFFFF)) - 1);
    return a == p ? a + 1 : a;
  }

  std::int64_t toFrameQuanta(std::int64_t d) const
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

const Tempo kTempo(123.4f);
const SampleRate kRate(48000);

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

void ToFrameTime_FastDivide(benchmark::State& state)
{
  const QTimeline timeline(kTempo, kRate, BeatTime());
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(timeline.toFrameTime(beatTimeFromTicks(kTicks[i])));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(ToFrameTime_FastDivide);

void ToFrameTime_Int128Division(benchmark::State& state)
{
  const Int128Timeline timeline(kTempo, kRate);
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(timeline.toFrameQuanta(kTicks[i]));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(ToFrameTime_Int128Division);

void ToBeatTime_FastDivide(benchmark::State& state)
{
  const QTimeline timeline(kTempo, kRate, BeatTime());
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(timeline.toBeatTime(frameTimeFromQuanta(kQuanta[i])));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(ToBeatTime_FastDivide);

void ToBeatTime_Int128Division(benchmark::State& state)
{
  const Int128Timeline timeline(kTempo, kRate);
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(timeline.toBeatTicks(kQuanta[i]));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(ToBeatTime_Int128Division);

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

// The least a conversion does: put one real beat time on the tick grid.
void Groove_QuantizeBaseline(benchmark::State& state)
{
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(quantize(kBeats[i]));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(Groove_QuantizeBaseline);

void Groove_StraightToGrooveTime(benchmark::State& state)
{
  const Groove& groove = tripletSwing();
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(groove.straightToGrooveTime(kBeats[i], 0.8f));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(Groove_StraightToGrooveTime);

void Groove_GrooveToStraightTime(benchmark::State& state)
{
  const Groove& groove = tripletSwing();
  std::size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(groove.grooveToStraightTime(kBeats[i], 0.8f));
    i = (i + 1) % kInputs;
  }
}
BENCHMARK(Groove_GrooveToStraightTime);
} // namespace
