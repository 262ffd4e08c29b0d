#pragma once

// The auto filter's modes, shared by its blocks, its device and its parameters.

#include "vantrel/blocks/LfoModes.h"
#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::auto_filter2
{

enum class FilterType : std::int32_t
{
  LowPass = 0,
  HighPass = 1,
  BandPass = 2,
  Notch = 3,
  Morph = 4,        // sweeps low-pass, band-pass, high-pass and notch
  Dj = 5,           // one control from low-pass (below centre) to high-pass (above)
  Comb = 6,
  Resampling = 7,
  NotchLowPass = 8, // a notch followed by a low-pass
  Vowel = 9,        // formant filter
};

enum class FilterCircuit : std::int32_t
{
  Svf = 0, // state-variable filter
  Dfm = 1, // driven ladder-style filter
};

enum class LfoWaveforms : std::int32_t
{
  Sine = 0,
  Triangle = 1,
  Saw = 2,
  Square = 3,
  RampUp = 4,
  RampDown = 5,
  Wander = 6,
  SampleAndHold = 7,
};

using LfoRateMode = blocks::LfoRateMode;
using StereoMode = blocks::LfoStereoMode;

// How the LFO's output is stepped.
enum class LfoQuantizationMode : std::int32_t
{
  None = 0,
  Steps = 1,         // a number of steps per LFO cycle
  SampleAndHold = 2, // held at a tempo-synced rate
};

} // namespace vantrel::blocks::auto_filter2

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_filter2::FilterType> = 10;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_filter2::FilterCircuit> = 2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_filter2::LfoWaveforms> = 8;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::auto_filter2::LfoQuantizationMode> = 3;
