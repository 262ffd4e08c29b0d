// Cost of the effect blocks per sample, each beside a plain baseline in the
// same program: figures are ratios. Every benchmark runs inside a
// NoDenormalScope, as the engine's audio thread does, on 128-frame blocks.

#include "vantrel/blocks/compressor/SornCompressor.h"
#include "vantrel/blocks/delay/Delay.h"
#include "vantrel/dsp/Function.h"
#include "vantrel/realtime/NoDenormalScope.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace vantrel;
using Pair = dsp::StereoPair<float>;

namespace
{
constexpr float kRate = 48000.0f;
constexpr int kFrames = 128;

std::vector<Pair> noise(std::size_t frames, float level)
{
  std::mt19937 random(5);
  std::uniform_real_distribution<float> sample(-level, level);
  std::vector<Pair> x(frames);
  for (auto& p : x)
    p = {sample(random), sample(random)};
  return x;
}

template <typename Block>
void runBlocks(benchmark::State& state, Block& block, const std::vector<Pair>& input)
{
  realtime::NoDenormalScope noDenormals;
  std::size_t at = 0;
  for (auto _ : state)
  {
    for (int i = 0; i < kFrames; ++i)
    {
      benchmark::DoNotOptimize(block.tick(input[at]));
      at = at + 1 == input.size() ? 0 : at + 1;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}

// Baseline: a stereo delay with feedback and a dry/wet mix, integer delay, no modulation.
struct NaiveDelay
{
  explicit NaiveDelay(std::size_t length) : left(length), right(length) {}
  Pair tick(const Pair& x)
  {
    const std::size_t read = (write + delay) % left.size();
    const Pair d{left[read], right[read]};
    left[write] = x.left + d.left * 0.5f;
    right[write] = x.right + d.right * 0.5f;
    write = write == 0 ? left.size() - 1 : write - 1;
    return {0.5f * x.left + 0.5f * d.left, 0.5f * x.right + 0.5f * d.right};
  }
  std::vector<float> left;
  std::vector<float> right;
  std::size_t write = 0;
  std::size_t delay = 12000;
};

std::unique_ptr<blocks::delay::Delay> makeDelay(bool worst)
{
  auto d = std::make_unique<blocks::delay::Delay>(kRate);
  d->setDelayTimes({0.25f, 0.375f});
  d->setFeedbackGain(0.5f);
  if (worst)
  {
    // Cubic reads, tape repitch, both modulations, ping-pong and the filter.
    d->setEcoProcessing(false);
    d->setSimpleAndPingPongLegacyRepitchBehavior(false);
    d->setSmoothingMode(blocks::delay::SmoothingMode::Repitch);
    d->setModulationAmountTime(0.3f);
    d->setModulationAmountFilter(1.0f);
    d->setPingPongEnabled(true);
    d->setFilterEnabled(true);
  }
  return d;
}

void BM_NaiveStereoDelay(benchmark::State& state)
{
  NaiveDelay d(static_cast<std::size_t>(kRate * 5.32f));
  runBlocks(state, d, noise(4096, 0.5f));
}
BENCHMARK(BM_NaiveStereoDelay);

void BM_DelayEco(benchmark::State& state)
{
  auto d = makeDelay(false);
  runBlocks(state, *d, noise(4096, 0.5f));
}
BENCHMARK(BM_DelayEco);

void BM_DelayWorstVariant(benchmark::State& state)
{
  auto d = makeDelay(true);
  runBlocks(state, *d, noise(4096, 0.5f));
}
BENCHMARK(BM_DelayWorstVariant);

// A decaying tail: silent input into lines and filters that still ring.
void BM_DelayWorstVariantDecayingTail(benchmark::State& state)
{
  auto d = makeDelay(true);
  d->setFeedbackGain(0.9f);
  for (const auto& x : noise(48000, 0.5f))
    d->tick(x);
  runBlocks(state, *d, std::vector<Pair>(4096));
}
BENCHMARK(BM_DelayWorstVariantDecayingTail);

// Baseline: a peak follower with attack and release and a gain through std::exp.
struct PlainPeakCompressor
{
  Pair tick(const Pair& x)
  {
    const float level = std::max(std::abs(x.left), std::abs(x.right));
    const float c = level > envelope ? attack : release;
    envelope += c * (level - envelope);
    const float gain = std::exp(-0.75f * std::max(0.0f, std::log(envelope + 1e-20f) - threshold));
    return {x.left * gain, x.right * gain};
  }
  float attack = 1.0f - std::exp(-1.0f / (0.01f * kRate));
  float release = 1.0f - std::exp(-1.0f / (0.1f * kRate));
  float threshold = std::log(0.1f);
  float envelope = 0.0f;
};

void BM_PlainPeakFollower(benchmark::State& state)
{
  PlainPeakCompressor c;
  runBlocks(state, c, noise(4096, 0.5f));
}
BENCHMARK(BM_PlainPeakFollower);

std::unique_ptr<blocks::compressor::SornCompressor> makeCompressor()
{
  auto c = std::make_unique<blocks::compressor::SornCompressor>(kRate);
  c->setEnvelopeFollowerMode(blocks::compressor::EnvelopeFollowerMode::Log);
  c->setCompressionModel(blocks::compressor::CompressorModel::Rms);
  c->setAutoReleaseEnabled(true);
  c->setAttackTime(0.01f);
  c->setReleaseTime(0.1f);
  c->setThreshold(0.1f);
  c->setCompressionRatio(4.0f);
  c->setMakeupEnabled(true);
  return c;
}

void BM_CompressorLogRmsAutoRelease(benchmark::State& state)
{
  auto c = makeCompressor();
  runBlocks(state, *c, noise(4096, 0.5f));
}
BENCHMARK(BM_CompressorLogRmsAutoRelease);

void BM_CompressorLogRmsAutoReleaseDecayingTail(benchmark::State& state)
{
  auto c = makeCompressor();
  for (const auto& x : noise(48000, 0.5f))
    c->tick(x);
  runBlocks(state, *c, std::vector<Pair>(4096));
}
BENCHMARK(BM_CompressorLogRmsAutoReleaseDecayingTail);

// Calls through dsp::Function against direct and virtual calls of the same body.
struct Accumulator
{
  float sum = 0.0f;
  __attribute__((noinline)) float add(float x)
  {
    sum += x;
    return sum;
  }
};

struct VirtualBase
{
  virtual ~VirtualBase() = default;
  virtual float add(float x) = 0;
};
struct VirtualAccumulator final : VirtualBase
{
  float sum = 0.0f;
  float add(float x) override
  {
    sum += x;
    return sum;
  }
};

void BM_DirectCall(benchmark::State& state)
{
  Accumulator a;
  float x = 1.0f;
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i)
      benchmark::DoNotOptimize(a.add(x));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DirectCall);

void BM_VirtualCall(benchmark::State& state)
{
  std::unique_ptr<VirtualBase> a = std::make_unique<VirtualAccumulator>();
  benchmark::DoNotOptimize(a.get());
  float x = 1.0f;
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i)
      benchmark::DoNotOptimize(a->add(x));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_VirtualCall);

void BM_FunctionCall(benchmark::State& state)
{
  Accumulator a;
  dsp::Function<float(float)> f = [p = &a](float x) { return p->add(x); };
  benchmark::DoNotOptimize(&f);
  float x = 1.0f;
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i)
      benchmark::DoNotOptimize(f(x));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FunctionCall);
} // namespace
