#pragma once

// The auto pan-tremolo's modes, shared by its blocks, its device and its parameters.

#include "vantrel/blocks/LfoModes.h"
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

using LfoRateMode = blocks::LfoRateMode;
using StereoMode = blocks::LfoStereoMode;

} // namespace vantrel::blocks::auto_pan2

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_pan2::ProcessingMode> = 2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_pan2::LfoWaveforms> = 9;
