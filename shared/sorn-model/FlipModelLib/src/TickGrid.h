#pragma once

#include "vantrel/time/TimeUnits.h"

#include <cmath>

namespace vantrel::flip_model::detail
{

// Beats beyond this many count more ticks than a signed 64-bit number holds.
constexpr double kMaxGridBeats = 2.0e12;

// Whether the time lies on the beat-tick grid. Times from outside may be
// infinite or too far out to count in ticks: those are not on the grid.
inline bool isOnTickGrid(time::Beats beats)
{
  return std::isfinite(beats.value()) && std::fabs(beats.value()) < kMaxGridBeats && time::isQuantized(beats);
}

// The time moved to the nearest tick, halves away from zero; a time that
// cannot be counted in ticks (infinite, NaN or too far out) stays as it is.
inline time::Beats roundToTickGrid(time::Beats beats)
{
  if (!std::isfinite(beats.value()) || std::fabs(beats.value()) >= kMaxGridBeats)
    return beats;
  return time::quantize(beats);
}

} // namespace vantrel::flip_model::detail
