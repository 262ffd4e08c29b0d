#pragma once

// Cheap decibel and amplitude conversions (single precision, a few multiplies),
// good to about 0.01 dB. Pure functions; safe on the audio thread.

#include "vantrel/dsp/FastMath.h"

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

// 20 log10(amplitude) for a positive amplitude, through fastLog2.
inline float fastAmpToDb(float amplitude)
{
  return fastLog2(amplitude) * 0.30103f * 20.0f;
}

} // namespace vantrel::dsp
