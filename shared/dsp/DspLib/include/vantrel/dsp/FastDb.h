#pragma once

// Cheap decibel and amplitude conversions (single precision, a few multiplies),
// good to about 0.01 dB. Pure functions; safe on the audio thread.

#include <algorithm>
#include <bit>
#include <cstdint>

namespace vantrel::dsp
{

// 10^(db / 20) through 2^x: the integer part of x goes into the exponent bits,
// the fraction through a fourth-order polynomial. Levels of about -764.6 dB
// and below give exactly 0.
inline float fastDbToAmp(float db)
{
  const float u = std::clamp(db * 0.05f * 3.321928f + 127.0f, 0.0f, 255.0f);
  const auto i = static_cast<std::uint32_t>(u);
  const float f = u - static_cast<float>(i);
  const float w = std::bit_cast<float>(i << 23);
  return (1.0f + f * (0.6930501f + f * (0.24128748f + f * (0.0521745f + f * 0.013487903f)))) * w;
}

// 20 log10(amplitude) for a positive amplitude, from its exponent bits and a
// rational approximation of log2 over the mantissa.
inline float fastAmpToDb(float amplitude)
{
  const auto bits = std::bit_cast<std::uint32_t>(amplitude);
  const auto exponent = static_cast<float>(static_cast<int>(bits >> 23) - 127);
  const float mantissa = std::bit_cast<float>((bits & 0x007FFFFFu) | (127u << 23));
  const float g = mantissa - 1.0f;
  return (g * (2.1196218f + g * (0.3883265f - 0.038423624f * g)) / (g + 1.4695246f) + exponent) * 0.30103f * 20.0f;
}

} // namespace vantrel::dsp
