#pragma once

// The FFTW carrier of the real FFT: plans from a process-wide cache (FFTW's
// planner is not thread-safe, so planning is serialised), and aligned work
// buffers of the handle's own for callers' arrays whose alignment differs
// from the plans'.

#include <complex>
#include <cstddef>
#include <fftw3.h>

namespace vantrel::dsp::detail
{

template <typename T>
struct FftwApi;

template <>
struct FftwApi<float>
{
  using Plan = fftwf_plan;
  using Complex = fftwf_complex;
};

template <>
struct FftwApi<double>
{
  using Plan = fftw_plan;
  using Complex = fftw_complex;
};

template <typename T>
class FftFftw
{
public:
  using Plan = typename FftwApi<T>::Plan;

  explicit FftFftw(std::size_t size);
  ~FftFftw();
  FftFftw(const FftFftw&) = delete;
  FftFftw& operator=(const FftFftw&) = delete;

  void forward(const T* input, std::complex<T>* output);
  void inverse(const std::complex<T>* input, T* output);

private:
  std::size_t mSize;
  // Shared plans of this size, owned by the cache.
  Plan mpSetupForwardReal = nullptr;
  Plan mpSetupInverseReal = nullptr;
  T* mpReal = nullptr;                   // size values
  std::complex<T>* mpSpectrum = nullptr; // size/2 + 1 bins
};

} // namespace vantrel::dsp::detail
