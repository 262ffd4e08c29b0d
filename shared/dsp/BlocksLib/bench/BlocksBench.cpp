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

// The block ticks through its input, 128 frames per round.
template <typename Block>
void runBlocks(benchmark::State& state)
{
  Block block;
  const std::vector<Pair>& input = block.input;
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

// A decaying tail: a second of noise sets the block ringing, then its input is silence.
template <typename Block>
void startDecayingTail(Block& block)
{
  for (const auto& x : noise(48000, 0.5f))
    block.tick(x);
  block.input = std::vector<Pair>(4096);
}

// Baseline: a stereo delay with feedback and a dry/wet mix, integer delay, no modulation.
struct NaiveDelay
{
  Pair tick(const Pair& x)
  {
    const std::size_t read = (write + delay) % left.size();
    const Pair d{left[read], right[read]};
    left[write] = x.left + d.left * 0.5f;
    right[write] = x.right + d.right * 0.5f;
    write = write == 0 ? left.size() - 1 : write - 1;
    return {0.5f * x.left + 0.5f * d.left, 0.5f * x.right + 0.5f * d.right};
  }
  std::vector<float> left = std::vector<float>(static_cast<std::size_t>(kRate * 5.32f));
  std::vector<float> right = std::vector<float>(left.size());
  std::size_t write = 0;
  std::size_t delay = 12000;
  std::vector<Pair> input = noise(4096, 0.5f);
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

// The delay block on the noise.
struct DelayBlock
{
  explicit DelayBlock(bool worst) : delay(makeDelay(worst)) {}
  Pair tick(const Pair& x) { return delay->tick(x); }
  std::unique_ptr<blocks::delay::Delay> delay;
  std::vector<Pair> input = noise(4096, 0.5f);
};

// The delay in its default eco processing.
struct EcoDelay : DelayBlock
{
  EcoDelay() : DelayBlock(false) {}
};

// The delay with every costly option on.
struct WorstDelay : DelayBlock
{
  WorstDelay() : DelayBlock(true) {}
};

// The same on a decaying tail: silent input into lines and filters that still ring.
struct WorstDelayDecayingTail : WorstDelay
{
  WorstDelayDecayingTail()
  {
    delay->setFeedbackGain(0.9f);
    startDecayingTail(*this);
  }
};

template <typename Delay>
void BM_StereoDelay(benchmark::State& state)
{
  runBlocks<Delay>(state);
}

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
  std::vector<Pair> input = noise(4096, 0.5f);
};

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

// The compressor with the log envelope follower, the RMS model and auto release.
struct LogRmsAutoReleaseCompressor
{
  Pair tick(const Pair& x) { return compressor->tick(x); }
  std::unique_ptr<blocks::compressor::SornCompressor> compressor = makeCompressor();
  std::vector<Pair> input = noise(4096, 0.5f);
};

// The same on a decaying tail.
struct LogRmsAutoReleaseCompressorDecayingTail : LogRmsAutoReleaseCompressor
{
  LogRmsAutoReleaseCompressorDecayingTail() { startDecayingTail(*this); }
};

template <typename Compressor>
void BM_Compressor(benchmark::State& state)
{
  runBlocks<Compressor>(state);
}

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

// Baseline: the member function called directly.
struct DirectCall
{
  float call(float x) { return accumulator.add(x); }
  Accumulator accumulator;
};

// The same body called through a virtual function.
struct VirtualCall
{
  VirtualCall() { benchmark::DoNotOptimize(accumulator.get()); }
  float call(float x) { return accumulator->add(x); }
  std::unique_ptr<VirtualBase> accumulator = std::make_unique<VirtualAccumulator>();
};

// The same body called through a dsp::Function.
struct FunctionCall
{
  FunctionCall() { benchmark::DoNotOptimize(&function); }
  float call(float x) { return function(x); }
  Accumulator accumulator;
  dsp::Function<float(float)> function = [p = &accumulator](float x) { return p->add(x); };
};

template <typename Subject>
void BM_Call(benchmark::State& state)
{
  Subject subject;
  float x = 1.0f;
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i)
      benchmark::DoNotOptimize(subject.call(x));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
} // namespace

BENCHMARK_TEMPLATE(BM_StereoDelay, NaiveDelay);
BENCHMARK_TEMPLATE(BM_StereoDelay, EcoDelay);
BENCHMARK_TEMPLATE(BM_StereoDelay, WorstDelay);
BENCHMARK_TEMPLATE(BM_StereoDelay, WorstDelayDecayingTail);
BENCHMARK_TEMPLATE(BM_Compressor, PlainPeakCompressor);
BENCHMARK_TEMPLATE(BM_Compressor, LogRmsAutoReleaseCompressor);
BENCHMARK_TEMPLATE(BM_Compressor, LogRmsAutoReleaseCompressorDecayingTail);
BENCHMARK_TEMPLATE(BM_Call, DirectCall);
BENCHMARK_TEMPLATE(BM_Call, VirtualCall);
BENCHMARK_TEMPLATE(BM_Call, FunctionCall);
