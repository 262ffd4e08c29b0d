#pragma once

// How a device's LFO takes its rate and spreads over the two channels; the
// auto filter and the auto pan-tremolo both offer these.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks
{

// What sets the LFO's rate.
enum class LfoRateMode : std::int32_t
{
  Rate = 0,      // a frequency in hertz
  Time = 1,      // a period in seconds
  Synced = 2,    // a synced-rate length at the tempo
  Triplet = 3,   // the synced length times 2/3
  Dotted = 4,    // the synced length times 1.5
  Sixteenth = 5, // a count of sixteenth notes
};

enum class LfoStereoMode : std::int32_t
{
  Phase = 0, // a phase difference between the channels
  Spin = 1,  // the channels' LFOs run at different rates
};

} // namespace vantrel::blocks

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::LfoRateMode> = 6;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::LfoStereoMode> = 2;
