#pragma once

// The waveforms a device offers for its stereo LFO; devices map them onto
// the LFO block's own waveform set.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks
{

enum class ClassicStereoLfoWaveform : std::int32_t
{
  Sine = 0,
  Triangle = 1,
  TriangleAnalog = 2,
  Triangle8 = 3,
  Triangle16 = 4,
  SawUp = 5,
  SawDown = 6,
  Rectangle = 7,
  Random = 8,
  RandomSampleAndHold = 9,
};

} // namespace vantrel::blocks

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::ClassicStereoLfoWaveform> = 10;
