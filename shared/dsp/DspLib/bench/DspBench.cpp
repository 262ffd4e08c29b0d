// The FFT layer against the same FFTW plan called directly, and one wavetable
// voice (cubic table reader with crossfade plus sub oscillator) against a
// plain std::sin oscillator. Per-sample figures carry the voices one core
// runs at 48 kHz.

#include "vantrel/blocks/wavetable/WavetableInterpolatedReader.h"
#include "vantrel/blocks/wavetable/WavetableSubOscillator.h"
#include "vantrel/dsp/transform/Fft.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <complex>
#include <cstring>
#include <fftw3.h>
#include <numbers>
#include <random>

namespace
{
namespace wavetable = vantrel::blocks::wavetable;

constexpr std::size_t kFftSize = 1024;
constexpr std::size_t kBlock = 512;

struct AlignedSignal
{
  AlignedSignal()
      : input(static_cast<float*>(fftwf_malloc(sizeof(float) * (kFftSize + 1)))),
        output(static_cast<std::complex<float>*>(fftwf_malloc(sizeof(std::complex<float>) * (kFftSize / 2 + 2))))
  {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (std::size_t i = 0; i < kFftSize + 1; ++i)
      input[i] = dist(rng);
  }
  ~AlignedSignal()
  {
    fftwf_free(output);
    fftwf_free(input);
  }
  float* input;
  std::complex<float>* output;
};

// Baseline: FFTW's real-to-complex plan executed directly.
struct FftwForward
{
  explicit FftwForward(AlignedSignal& signal)
      : plan(fftwf_plan_dft_r2c_1d(kFftSize, signal.input, reinterpret_cast<fftwf_complex*>(signal.output),
                                   FFTW_MEASURE | FFTW_PRESERVE_INPUT))
  {
  }
  ~FftwForward() { fftwf_destroy_plan(plan); }
  void run(AlignedSignal& signal)
  {
    fftwf_execute_dft_r2c(plan, signal.input, reinterpret_cast<fftwf_complex*>(signal.output));
  }

  // The layer plans with the same flags; FFTW's wisdom makes it the same plan.
  vantrel::dsp::Fft<float> layer{kFftSize};
  fftwf_plan plan;
};

// The FFT layer's forward transform.
struct FftLayerForward
{
  explicit FftLayerForward(AlignedSignal&) {}
  void run(AlignedSignal& signal) { fft.forward(signal.input, signal.output); }

  vantrel::dsp::Fft<float> fft{kFftSize};
};

// Arrays off the plan's alignment go through the handle's work buffers.
struct FftLayerForwardMisaligned : FftLayerForward
{
  using FftLayerForward::FftLayerForward;
  void run(AlignedSignal& signal) { fft.forward(signal.input + 1, signal.output + 1); }
};

template <typename Subject>
void BM_FftForward1024(benchmark::State& state)
{
  AlignedSignal signal;
  Subject subject(signal);
  for (auto _ : state)
  {
    subject.run(signal);
    benchmark::DoNotOptimize(signal.output);
  }
}

// Baseline: FFTW's complex-to-real plan executed directly.
struct FftwInverse
{
  explicit FftwInverse(AlignedSignal& signal)
  {
    layer.forward(signal.input, signal.output);
    plan = fftwf_plan_dft_c2r_1d(kFftSize, work, signal.input, FFTW_MEASURE | FFTW_DESTROY_INPUT);
  }
  ~FftwInverse()
  {
    fftwf_destroy_plan(plan);
    fftwf_free(work);
  }
  void run(AlignedSignal& signal)
  {
    // The c2r plan destroys its input, so it needs a fresh copy each time, as the layer does.
    std::memcpy(work, signal.output, sizeof(fftwf_complex) * (kFftSize / 2 + 1));
    fftwf_execute_dft_c2r(plan, work, signal.input);
  }

  vantrel::dsp::Fft<float> layer{kFftSize};
  fftwf_complex* work = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (kFftSize / 2 + 1)));
  fftwf_plan plan;
};

// The FFT layer's inverse transform.
struct FftLayerInverse
{
  explicit FftLayerInverse(AlignedSignal& signal) { fft.forward(signal.input, signal.output); }
  void run(AlignedSignal& signal) { fft.inverse(signal.output, signal.input); }

  vantrel::dsp::Fft<float> fft{kFftSize};
};

template <typename Subject>
void BM_FftInverse1024(benchmark::State& state)
{
  AlignedSignal signal;
  Subject subject(signal);
  for (auto _ : state)
  {
    subject.run(signal);
    benchmark::DoNotOptimize(signal.input);
  }
}

void setPerSampleCounters(benchmark::State& state)
{
  const auto samples = static_cast<double>(state.iterations() * kBlock);
  state.SetItemsProcessed(static_cast<std::int64_t>(samples));
  state.counters["ns_per_sample"] =
      benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["voices_per_core_48k"] = benchmark::Counter(samples / 48000.0, benchmark::Counter::kIsRate);
}

// Baseline: a plain std::sin oscillator.
struct PlainSin
{
  explicit PlainSin(benchmark::State&) {}
  void render(std::array<float, kBlock>& out)
  {
    for (auto& sample : out)
    {
      sample = std::sin(2.0f * std::numbers::pi_v<float> * phase);
      phase += increment;
      if (phase >= 1.0f)
        phase -= 1.0f;
    }
  }

  float phase = 0.0f;
  const float increment = 110.0f / 48000.0f;
};

// The cubic table reader with its crossfade plus the sub oscillator, whose sine model the argument picks.
struct TableReaderAndSubOscillator
{
  explicit TableReaderAndSubOscillator(benchmark::State& state)
  {
    for (std::size_t i = 0; i < wavetable::kTableSize; ++i)
      table[i] = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / wavetable::kTableSize);
    sub.setSineModel(static_cast<wavetable::SineModel>(state.range(0)));
    sub.setFrequency(55.0f);
    sub.setTone(0.3f);
  }
  void render(std::array<float, kBlock>& out)
  {
    // A new table per block keeps the crossfade running.
    reader.copySynthesizedTable(table.data(), kBlock);
    for (auto& sample : out)
    {
      const float position = phase * static_cast<float>(wavetable::kTableSize);
      const auto index = static_cast<std::size_t>(position);
      const auto pair = wavetable::WavetableInterpolatedReader::interpolateTableCubic(
          reader.tables().data(), index, position - static_cast<float>(index));
      sample = pair[0] * (1.0f - reader.mix()) + pair[1] * reader.mix() + sub.tick();
      reader.tick();
      phase += increment;
      if (phase >= 1.0f)
        phase -= 1.0f;
    }
  }

  wavetable::Table table{};
  wavetable::WavetableInterpolatedReader reader;
  wavetable::WavetableSubOscillator sub{48000.0f};
  float phase = 0.0f;
  const float increment = 110.0f / 48000.0f;
};

// One voice rendered in blocks of 512 samples.
template <typename Subject>
void BM_Voice(benchmark::State& state)
{
  Subject subject(state);
  std::array<float, kBlock> out{};
  for (auto _ : state)
  {
    subject.render(out);
    benchmark::DoNotOptimize(out.data());
  }
  setPerSampleCounters(state);
}
} // namespace

BENCHMARK_TEMPLATE(BM_FftForward1024, FftwForward);
BENCHMARK_TEMPLATE(BM_FftForward1024, FftLayerForward);
BENCHMARK_TEMPLATE(BM_FftForward1024, FftLayerForwardMisaligned);
BENCHMARK_TEMPLATE(BM_FftInverse1024, FftwInverse);
BENCHMARK_TEMPLATE(BM_FftInverse1024, FftLayerInverse);
BENCHMARK_TEMPLATE(BM_Voice, PlainSin);
BENCHMARK_TEMPLATE(BM_Voice, TableReaderAndSubOscillator)->ArgName("polynomialSub")->Arg(0)->Arg(1);
