#include "transform/fftw/FftFftw.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/dsp/transform/Fft.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>

namespace vantrel::dsp::detail
{
namespace
{
// Measured once per size: planning costs a little at creation and nothing later.
constexpr unsigned kPlanFlags = FFTW_MEASURE;

// FFTW's planner is not thread-safe; every planner call (of either precision) runs under this lock.
std::mutex& plannerMutex()
{
  static std::mutex sMutex;
  return sMutex;
}

template <typename T>
struct Fftw;

template <>
struct Fftw<float>
{
  static void* malloc(std::size_t bytes) { return fftwf_malloc(bytes); }
  static void free(void* p) { fftwf_free(p); }
  static int alignmentOf(const void* p) { return fftwf_alignment_of(static_cast<float*>(const_cast<void*>(p))); }
  static fftwf_plan planForward(int n, float* in, fftwf_complex* out, unsigned flags)
  {
    return fftwf_plan_dft_r2c_1d(n, in, out, flags);
  }
  static fftwf_plan planInverse(int n, fftwf_complex* in, float* out, unsigned flags)
  {
    return fftwf_plan_dft_c2r_1d(n, in, out, flags);
  }
  static void executeForward(fftwf_plan p, float* in, fftwf_complex* out) { fftwf_execute_dft_r2c(p, in, out); }
  static void executeInverse(fftwf_plan p, fftwf_complex* in, float* out) { fftwf_execute_dft_c2r(p, in, out); }
};

template <>
struct Fftw<double>
{
  static void* malloc(std::size_t bytes) { return fftw_malloc(bytes); }
  static void free(void* p) { fftw_free(p); }
  static int alignmentOf(const void* p) { return fftw_alignment_of(static_cast<double*>(const_cast<void*>(p))); }
  static fftw_plan planForward(int n, double* in, fftw_complex* out, unsigned flags)
  {
    return fftw_plan_dft_r2c_1d(n, in, out, flags);
  }
  static fftw_plan planInverse(int n, fftw_complex* in, double* out, unsigned flags)
  {
    return fftw_plan_dft_c2r_1d(n, in, out, flags);
  }
  static void executeForward(fftw_plan p, double* in, fftw_complex* out) { fftw_execute_dft_r2c(p, in, out); }
  static void executeInverse(fftw_plan p, fftw_complex* in, double* out) { fftw_execute_dft_c2r(p, in, out); }
};

template <typename T>
auto* asFftw(std::complex<T>* p)
{
  return reinterpret_cast<typename FftwApi<T>::Complex*>(p);
}

template <typename T>
struct PlanPair
{
  typename FftwApi<T>::Plan forward = nullptr;
  typename FftwApi<T>::Plan inverse = nullptr;
};

// Plans live until the process ends; handles of the same size share them.
template <typename T>
PlanPair<T> plansFor(std::size_t size)
{
  using F = Fftw<T>;
  std::lock_guard lock(plannerMutex());
  static auto* sPlans = new std::map<std::size_t, PlanPair<T>>();
  if (const auto it = sPlans->find(size); it != sPlans->end())
    return it->second;

  PlanPair<T> plans;
  if (size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return plans;
  const int n = static_cast<int>(size);
  // Planning overwrites its arrays, so it runs on scratch arrays of the same alignment as the handles' buffers.
  auto* real = static_cast<T*>(F::malloc(sizeof(T) * size));
  auto* spectrum = static_cast<typename FftwApi<T>::Complex*>(F::malloc(sizeof(std::complex<T>) * (size / 2 + 1)));
  if (real && spectrum)
  {
    plans.forward = F::planForward(n, real, spectrum, kPlanFlags | FFTW_PRESERVE_INPUT);
    plans.inverse = F::planInverse(n, spectrum, real, kPlanFlags | FFTW_DESTROY_INPUT);
  }
  F::free(spectrum);
  F::free(real);
  if (plans.forward && plans.inverse)
    sPlans->emplace(size, plans);
  return plans;
}
} // namespace

template <typename T>
FftFftw<T>::FftFftw(std::size_t size) : mSize(size)
{
  using F = Fftw<T>;
  VANTREL_ASSERT(size % 2 == 0);
  mpReal = static_cast<T*>(F::malloc(sizeof(T) * std::max<std::size_t>(size, 1)));
  mpSpectrum = static_cast<std::complex<T>*>(F::malloc(sizeof(std::complex<T>) * (size / 2 + 1)));
  VANTREL_ASSERT(mpReal && mpSpectrum);
  std::fill_n(mpReal, size, T(0));
  std::fill_n(mpSpectrum, size / 2 + 1, std::complex<T>());

  const auto plans = plansFor<T>(size);
  mpSetupForwardReal = plans.forward;
  mpSetupInverseReal = plans.inverse;
  VANTREL_ASSERT(mpSetupForwardReal && mpSetupInverseReal);
}

template <typename T>
FftFftw<T>::~FftFftw()
{
  Fftw<T>::free(mpSpectrum);
  Fftw<T>::free(mpReal);
}

template <typename T>
void FftFftw<T>::forward(const T* input, std::complex<T>* output)
{
  using F = Fftw<T>;
  const std::size_t half = mSize / 2;
  // A forward plan preserves its input, so callers' arrays with the plan's alignment are used directly.
  const bool inputAligned = F::alignmentOf(input) == 0;
  const bool outputAligned = F::alignmentOf(output) == 0;
  T* in = inputAligned ? const_cast<T*>(input) : mpReal;
  std::complex<T>* out = outputAligned ? output : mpSpectrum;
  if (!inputAligned)
    std::copy_n(input, mSize, mpReal);
  F::executeForward(mpSetupForwardReal, in, asFftw(out));
  if (!outputAligned)
    std::copy_n(mpSpectrum, half + 1, output);
  output[0].imag(T(0));
  output[half].imag(T(0));
}

template <typename T>
void FftFftw<T>::inverse(const std::complex<T>* input, T* output)
{
  using F = Fftw<T>;
  const std::size_t half = mSize / 2;
  // The inverse plan overwrites its input: it always runs on the work spectrum.
  std::copy_n(input, half + 1, mpSpectrum);
  mpSpectrum[0].imag(T(0));
  mpSpectrum[half].imag(T(0));
  const bool outputAligned = F::alignmentOf(output) == 0;
  T* out = outputAligned ? output : mpReal;
  F::executeInverse(mpSetupInverseReal, asFftw(mpSpectrum), out);
  const T scale = T(1) / static_cast<T>(mSize);
  for (std::size_t i = 0; i < mSize; ++i)
    output[i] = out[i] * scale;
}

template <typename T>
void* fftCreate(std::size_t size)
{
  return new FftFftw<T>(size);
}

template <typename T>
void fftDestroy(void* handle)
{
  delete static_cast<FftFftw<T>*>(handle);
}

template <typename T>
void fftForward(void* handle, const T* input, std::complex<T>* output)
{
  static_cast<FftFftw<T>*>(handle)->forward(input, output);
}

template <typename T>
void fftInverse(void* handle, const std::complex<T>* input, T* output)
{
  static_cast<FftFftw<T>*>(handle)->inverse(input, output);
}

template class FftFftw<float>;
template class FftFftw<double>;
template void* fftCreate<float>(std::size_t);
template void* fftCreate<double>(std::size_t);
template void fftDestroy<float>(void*);
template void fftDestroy<double>(void*);
template void fftForward<float>(void*, const float*, std::complex<float>*);
template void fftForward<double>(void*, const double*, std::complex<double>*);
template void fftInverse<float>(void*, const std::complex<float>*, float*);
template void fftInverse<double>(void*, const std::complex<double>*, double*);

} // namespace vantrel::dsp::detail

namespace vantrel::dsp
{

template <typename T>
Fft<T>::Fft(std::size_t size) : mpFft(detail::fftCreate<T>(size), &detail::fftDestroy<T>), mSize(size)
{
  VANTREL_ASSERT(mpFft);
}

template class Fft<float>;
template class Fft<double>;

} // namespace vantrel::dsp
