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

void BM_FftForward1024_FftwDirect(benchmark::State& state)
{
  AlignedSignal signal;
  // The layer plans with the same flags; FFTW's wisdom makes it the same plan.
  vantrel::dsp::Fft<float> layer(kFftSize);
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(kFftSize, signal.input, reinterpret_cast<fftwf_complex*>(signal.output),
                                          FFTW_MEASURE | FFTW_PRESERVE_INPUT);
  for (auto _ : state)
  {
    fftwf_execute_dft_r2c(plan, signal.input, reinterpret_cast<fftwf_complex*>(signal.output));
    benchmark::DoNotOptimize(signal.output);
  }
  fftwf_destroy_plan(plan);
}
BENCHMARK(BM_FftForward1024_FftwDirect);

void BM_FftForward1024_Layer(benchmark::State& state)
{
  AlignedSignal signal;
  vantrel::dsp::Fft<float> fft(kFftSize);
  for (auto _ : state)
  {
    fft.forward(signal.input, signal.output);
    benchmark::DoNotOptimize(signal.output);
  }
}
BENCHMARK(BM_FftForward1024_Layer);

// Arrays off the plan's alignment go through the handle's work buffers.
void BM_FftForward1024_LayerMisaligned(benchmark::State& state)
{
  AlignedSignal signal;
  vantrel::dsp::Fft<float> fft(kFftSize);
  for (auto _ : state)
  {
    fft.forward(signal.input + 1, signal.output + 1);
    benchmark::DoNotOptimize(signal.output);
  }
}
BENCHMARK(BM_FftForward1024_LayerMisaligned);

void BM_FftInverse1024_FftwDirect(benchmark::State& state)
{
  AlignedSignal signal;
  vantrel::dsp::Fft<float> layer(kFftSize);
  layer.forward(signal.input, signal.output);
  auto* work = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (kFftSize / 2 + 1)));
  fftwf_plan plan = fftwf_plan_dft_c2r_1d(kFftSize, work, signal.input, FFTW_MEASURE | FFTW_DESTROY_INPUT);
  for (auto _ : state)
  {
    // The c2r plan destroys its input, so it needs a fresh copy each time, as the layer does.
    std::memcpy(work, signal.output, sizeof(fftwf_complex) * (kFftSize / 2 + 1));
    fftwf_execute_dft_c2r(plan, work, signal.input);
    benchmark::DoNotOptimize(signal.input);
  }
  fftwf_destroy_plan(plan);
  fftwf_free(work);
}
BENCHMARK(BM_FftInverse1024_FftwDirect);

void BM_FftInverse1024_Layer(benchmark::State& state)
{
  AlignedSignal signal;
  vantrel::dsp::Fft<float> fft(kFftSize);
  fft.forward(signal.input, signal.output);
  for (auto _ : state)
  {
    fft.inverse(signal.output, signal.input);
    benchmark::DoNotOptimize(signal.input);
  }
}
BENCHMARK(BM_FftInverse1024_Layer);

void setPerSampleCounters(benchmark::State& state)
{
  const auto samples = static_cast<double>(state.iterations() * kBlock);
  state.SetItemsProcessed(static_cast<std::int64_t>(samples));
  state.counters["ns_per_sample"] =
      benchmark::Counter(samples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["voices_per_core_48k"] = benchmark::Counter(samples / 48000.0, benchmark::Counter::kIsRate);
}

void BM_Voice_PlainSinBaseline(benchmark::State& state)
{
  float phase = 0.0f;
  const float increment = 110.0f / 48000.0f;
  std::array<float, kBlock> out{};
  for (auto _ : state)
  {
    for (auto& sample : out)
    {
      sample = std::sin(2.0f * std::numbers::pi_v<float> * phase);
      phase += increment;
      if (phase >= 1.0f)
        phase -= 1.0f;
    }
    benchmark::DoNotOptimize(out.data());
  }
  setPerSampleCounters(state);
}
BENCHMARK(BM_Voice_PlainSinBaseline);

void BM_Voice_TableReaderAndSubOscillator(benchmark::State& state)
{
  using namespace vantrel::blocks::wavetable;
  Table table{};
  for (std::size_t i = 0; i < kTableSize; ++i)
    table[i] = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTableSize);
  WavetableInterpolatedReader reader;
  WavetableSubOscillator sub(48000.0f);
  sub.setSineModel(static_cast<SineModel>(state.range(0)));
  sub.setFrequency(55.0f);
  sub.setTone(0.3f);
  float phase = 0.0f;
  const float increment = 110.0f / 48000.0f;
  std::array<float, kBlock> out{};
  for (auto _ : state)
  {
    // A new table per block keeps the crossfade running.
    reader.copySynthesizedTable(table.data(), kBlock);
    for (auto& sample : out)
    {
      const float position = phase * static_cast<float>(kTableSize);
      const auto index = static_cast<std::size_t>(position);
      const auto pair = WavetableInterpolatedReader::interpolateTableCubic(reader.tables().data(), index,
                                                                           position - static_cast<float>(index));
      sample = pair[0] * (1.0f - reader.mix()) + pair[1] * reader.mix() + sub.tick();
      reader.tick();
      phase += increment;
      if (phase >= 1.0f)
        phase -= 1.0f;
    }
    benchmark::DoNotOptimize(out.data());
  }
  setPerSampleCounters(state);
}
BENCHMARK(BM_Voice_TableReaderAndSubOscillator)->ArgName("polynomialSub")->Arg(0)->Arg(1);
} // namespace
