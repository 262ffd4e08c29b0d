#pragma once

// The melodic sampler voice's filter and LFO choices, shared by its blocks,
// its device and its parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::melodic_sampler
{

enum class FilterType : std::int32_t
{
  Lowpass = 0,
  Bandpass = 1,
  Highpass = 2,
};

// The filter's slope: 12 or 24 dB per octave.
enum class FilterPoles : std::int32_t
{
  Two = 0,
  Four = 1,
};

enum class LfoShape : std::int32_t
{
  Sine = 0,
  Square = 1,
  Triangle = 2,
  SawDown = 3,
  SawUp = 4,
  Random = 5,
};

} // namespace vantrel::blocks::melodic_sampler

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::melodic_sampler::FilterType> = 3;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::melodic_sampler::FilterPoles> = 2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::melodic_sampler::LfoShape> = 6;
