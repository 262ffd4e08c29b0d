#pragma once

// The delay block's modes, shared with the delay device's definitions.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::delay
{

// How a change of delay time is followed.
enum class SmoothingMode : std::int32_t
{
  Repitch = 0, // the read position travels gradually, bending the pitch meanwhile
  Fade = 1,    // 25 ms cross-fades from the old read position to the new one
  Jump = 2,    // the read position follows at once
};

enum class InterpolationQuality : std::int32_t
{
  Linear = 0, // two-point linear reads
  Cubic = 1,  // four-point Catmull-Rom reads
};

enum class DryWetMode : std::int32_t
{
  Linear = 0,        // gains sum to 1 along an S-curve
  EqualLoudness = 1, // equal-power gains
};

} // namespace vantrel::blocks::delay

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::delay::SmoothingMode> = 3;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::delay::InterpolationQuality> = 2;
