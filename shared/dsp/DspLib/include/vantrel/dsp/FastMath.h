#pragma once

// Fast approximations of the per-sample paths of the effect blocks. Their
// constants are part of the blocks' behaviour: every gain, time and cutoff the
// blocks derive comes out of exactly these formulas (a gain of +10 dB is
// 3.1622686 here, not 3.1622777). All single precision unless stated, pure,
// safe on the audio thread.

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace vantrel::dsp
{

// 2^x: the integer part (x + 127 clamped to 0..255, truncated) goes into the
// exponent bits, the fraction through a fourth-order polynomial with fused
// steps. Relative error below 4e-6; x <= -127 gives 0, x >= 128 infinity.
// A NaN gives 0.
namespace detail
{
// 2^f for a fraction f in [0, 1), fused steps from the innermost term.
inline float exp2Fraction(float f)
{
  float p = std::fma(f, 0.013487903f, 0.0521745f);
  p = std::fma(f, p, 0.24128748f);
  p = std::fma(f, p, 0.6930501f);
  return std::fma(f, p, 1.0f);
}
} // namespace detail

inline float fastExp2(float x)
{
  float v = x + 127.0f;
  v = v > 0.0f ? v : 0.0f;
  v = v < 255.0f ? v : 255.0f;
  const auto i = static_cast<std::uint32_t>(v);
  const float f = v - static_cast<float>(i);
  return detail::exp2Fraction(f) * std::bit_cast<float>(i << 23);
}

// log2(x) for x > 0: the exponent bits plus a rational approximation over the mantissa.
inline float fastLog2(float x)
{
  const auto bits = std::bit_cast<std::int32_t>(x);
  const auto exponent = static_cast<float>((bits >> 23) - 127);
  const float a = std::bit_cast<float>((bits & 0x007FFFFF) | 0x3F800000) - 1.0f;
  return a * (2.1196218f + a * (0.3883265f - 0.038423624f * a)) / (a + 1.4695246f) + exponent;
}

// tan(x) on [0, 1.5668694], the half angles of prewarped cutoffs.
inline float fastTan(float x)
{
  const float x2 = x * x;
  return x * (0.99999946f - 0.09652461f * x2) / (1.0f + x2 * (-0.42986727f + 0.009981878f * x2));
}

// Angles (2 pi f / sample rate) above this are designed as if they were this:
// every cutoff stops at 0.498748 times the sample rate, where the tangent is still finite.
inline constexpr float kFastTanLimit = 3.1337388f;

// The prewarped coefficient 2 tan(w / 2) of an angular frequency w in radians per sample.
inline float prewarpedCoefficient(float w)
{
  const float half = w > kFastTanLimit ? 1.5668694f : w * 0.5f;
  return 2.0f * fastTan(half);
}

// sin(x) on [-pi/2, pi/2]: an odd polynomial with fused steps.
inline float fastSin(float x)
{
  const float x2 = x * x;
  float p = std::fma(-0.00018284567f, x2, 0.008304825f);
  p = std::fma(p, x2, -0.16664949f);
  p = std::fma(p, x2, 0.99999833f);
  return x * p;
}

// 2^x with the integer part rounded half away from zero (x clamped to -127..128
// in float, -1023..1024 in double) and the fraction in -0.5..0.5 through a
// fourth-order polynomial.
template <typename T>
T fastExp2Rounded(T x)
{
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  constexpr bool single = std::is_same_v<T, float>;
  constexpr T lowest = single ? T(-127) : T(-1023);
  constexpr T highest = single ? T(128) : T(1024);
  x = x > lowest ? x : lowest;
  x = x < highest ? x : highest;
  const T rounded = std::round(x);
  const T f = x - rounded;
  const T p = T(1) + f * (T(0.6931186) + f * (T(0.24024054) + f * (T(0.055952948) + f * T(0.009600587))));
  T power;
  if constexpr (single)
    power = std::bit_cast<float>(static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded) + 127) << 23);
  else
    power = std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded) + 1023) << 52);
  return power * p;
}

// One-pole smoothing coefficient 1 - e^(-c / (time * sample rate)) through
// fastExp2Rounded: c = 1 for a time constant, 6.9077589 for a fall to -60 dB
// within the time. Products below 1e-6 give 1 (no smoothing).
template <typename T>
T fastOnePoleCoefficient(T time, T sampleRate, T c = T(1))
{
  const T samples = time * sampleRate;
  const T x = -c * T(1.44269502) / (samples > T(1e-6) ? samples : T(1e-6));
  return T(1) - fastExp2Rounded(x);
}

} // namespace vantrel::dsp
