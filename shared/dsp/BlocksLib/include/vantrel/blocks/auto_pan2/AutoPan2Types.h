#pragma once

// The auto pan-tremolo's modes, shared by its blocks, its device and its parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::auto_pan2
{

enum class ProcessingMode : std::int32_t
{
  Panning = 0,
  Tremolo = 1,
};

enum class LfoWaveforms : std::int32_t
{
  Sine = 0,
  Triangle = 1,
  SharkTooth = 2,
  SawUp = 3,
  SawDown = 4,
  Square = 5,
  Random = 6,
  Wander = 7,
  SampleAndHold = 8,
};

// What sets the modulation's rate.
enum class LfoRateMode : std::int32_t
{
  Rate = 0,      // a frequency in hertz
  Time = 1,      // a period in seconds
  Synced = 2,    // a synced-rate length at the tempo
  Triplet = 3,   // the synced length times 2/3
  Dotted = 4,    // the synced length times 1.5
  Sixteenth = 5, // a count of sixteenth notes
};

enum class StereoMode : std::int32_t
{
  Phase = 0, // a phase difference between the channels
  Spin = 1,  // the channels' modulations run at different rates
};

} // namespace vantrel::blocks::auto_pan2

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_pan2::ProcessingMode> = 2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_pan2::LfoWaveforms> = 9;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_pan2::LfoRateMode> = 6;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_pan2::StereoMode> = 2;
