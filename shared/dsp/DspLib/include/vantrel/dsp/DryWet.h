#pragma once

// Dry and wet gains of an effect's mix from its wet proportion, by one of four
// laws. Pure; safe on the audio thread.

#include "vantrel/dsp/FastMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel::dsp
{

enum class DryWetGainMode : std::int32_t
{
  Linear = 0,           // dry 1 - r, wet r (also every value above 3)
  SCurve = 1,           // gains sum to 1 along an S-curve
  EqualPowerSCurve = 2, // equal power along the same S-curve
  SquareRoot = 3,       // dry sqrt(1 - r), wet sqrt(r)
};

template <typename T>
struct DryWetGains
{
  T dry{};
  T wet{};

  friend bool operator==(const DryWetGains&, const DryWetGains&) = default;
};

template <typename T>
DryWetGains<T> computeDryWetGains(const T& ratio, DryWetGainMode mode);

// r: 0 dry only, 1 wet only.
template <>
inline DryWetGains<float> computeDryWetGains<float>(const float& ratio, DryWetGainMode mode)
{
  constexpr float pi = 3.1415927f;
  constexpr float halfPi = 1.5707964f;
  switch (mode)
  {
  case DryWetGainMode::SCurve:
  {
    const float dry = std::clamp(0.5f - 0.5f * fastSin(pi * (ratio - 0.5f)), 0.0f, 1.0f);
    return {dry, 1.0f - dry};
  }
  case DryWetGainMode::EqualPowerSCurve:
  {
    const float q = std::clamp(0.5f + 0.5f * fastSin((2.0f * ratio - 1.0f) * halfPi), 0.0f, 1.0f);
    return {std::clamp(fastSin((1.0f - q) * halfPi), 0.0f, 1.0f), std::clamp(fastSin(q * halfPi), 0.0f, 1.0f)};
  }
  case DryWetGainMode::SquareRoot:
    return {std::sqrt(1.0f - ratio), std::sqrt(ratio)};
  default:
    return {1.0f - ratio, ratio};
  }
}

} // namespace vantrel::dsp
