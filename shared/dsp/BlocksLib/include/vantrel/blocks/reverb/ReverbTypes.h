#pragma once

// The reverb block's filter and size-smoothing choices, shared by its device and its parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::reverb
{

// What the high filter of the diffuse network is.
enum class ReverbHighFilterType : std::int32_t
{
  Shelf = 0,
  Lowpass = 1,
};

// How fast a change of the room size reaches the delay lines.
enum class ReverbSizeSmoothingMode : std::int32_t
{
  None = 0,
  Slow = 1,
  Fast = 2,
};

} // namespace vantrel::blocks::reverb

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::reverb::ReverbHighFilterType> = 2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::reverb::ReverbSizeSmoothingMode> = 3;
