#pragma once

// A small fixed-width vector of samples, used to process a few adjacent values
// (for example the two interleaved wavetable slots) with one set of operations.
// The compiler maps the element loops onto SIMD registers.

#include <array>
#include <cstddef>

namespace vantrel::dsp
{

template <typename T, std::size_t N>
struct Vec
{
  std::array<T, N> values{};

  // Reads N adjacent values.
  static Vec load(const T* source)
  {
    Vec v;
    for (std::size_t i = 0; i < N; ++i)
      v.values[i] = source[i];
    return v;
  }

  T operator[](std::size_t i) const { return values[i]; }
  T& operator[](std::size_t i) { return values[i]; }

  friend Vec operator+(Vec a, const Vec& b)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] += b.values[i];
    return a;
  }
  friend Vec operator-(Vec a, const Vec& b)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] -= b.values[i];
    return a;
  }
  friend Vec operator*(Vec a, T factor)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] *= factor;
    return a;
  }
  friend Vec operator*(T factor, Vec a) { return a * factor; }

  friend bool operator==(const Vec&, const Vec&) = default;
};

} // namespace vantrel::dsp
