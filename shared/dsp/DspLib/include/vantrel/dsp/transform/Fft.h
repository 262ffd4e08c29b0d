#pragma once

// Real-input FFT in single and double precision.
//
// Layout and scaling: the forward transform of N real samples (N even) gives
// the plain unnormalised DFT X[k] = sum x[n] e^(-2 pi i k n / N) for bins 0 to
// N/2, with the imaginary parts of bins 0 and N/2 exactly 0. The inverse takes
// bins 0 to N/2 (ignoring the imaginary parts of bins 0 and N/2) and scales by
// 1/N, so inverse(forward(x)) gives x back.
//
// Creating a transform allocates and plans (plans are made once per size and
// precision and shared); do it off the audio thread. forward and inverse
// allocate nothing, take no lock and may run on the audio thread. One handle
// serves one thread at a time; different handles are independent.

#include <complex>
#include <cstddef>
#include <memory>

namespace vantrel::dsp
{
namespace detail
{
// A handle to a transform of `size` points (even); ends the process when the
// size is odd or no plan can be made.
template <typename T>
void* fftCreate(std::size_t size);

// Releases a handle; a null handle is ignored.
template <typename T>
void fftDestroy(void* handle);

// `input`: size real samples; `output`: size/2 + 1 bins.
template <typename T>
void fftForward(void* handle, const T* input, std::complex<T>* output);

// `input`: size/2 + 1 bins; `output`: size real samples.
template <typename T>
void fftInverse(void* handle, const std::complex<T>* input, T* output);
} // namespace detail

// Owns one transform handle of a fixed size.
template <typename T>
class Fft
{
public:
  explicit Fft(std::size_t size);

  std::size_t size() const { return mSize; }

  void forward(const T* input, std::complex<T>* output) { detail::fftForward<T>(mpFft.get(), input, output); }
  void inverse(const std::complex<T>* input, T* output) { detail::fftInverse<T>(mpFft.get(), input, output); }

private:
  std::unique_ptr<void, void (*)(void*)> mpFft;
  std::size_t mSize;
};

extern template class Fft<float>;
extern template class Fft<double>;

} // namespace vantrel::dsp
