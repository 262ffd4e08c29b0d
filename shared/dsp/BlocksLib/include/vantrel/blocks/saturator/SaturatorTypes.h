#pragma once

// The saturator's curves and clip modes, shared by its blocks, its device and its parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::saturator
{

enum class SaturatorCurve : std::int32_t
{
  AnalogClip = 0,
  SoftSine = 1,
  BassShaper = 2,
  MediumCurve = 3,
  HardCurve = 4,
  SinoidFold = 5,
  DigitalClip = 6,
  Waveshaper = 7,
};

// How the output is clipped after the output gain.
enum class PostClipMode : std::int32_t
{
  Off = 0,
  On = 1, // soft
  Hard = 2,
};

} // namespace vantrel::blocks::saturator

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::saturator::SaturatorCurve> = 8;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::saturator::PostClipMode> = 3;
