#pragma once

// The compressor block's modes, shared with the compressor device's definitions.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::compressor
{

enum class CompressorModel : std::int32_t
{
  Peak = 0,   // detector on the mean absolute side chain, compression slope
  Rms = 1,    // detector on the mean square side chain, compression slope
  Expand = 2, // detector as Peak, expansion slope
};

enum class EnvelopeFollowerMode : std::int32_t
{
  Linear = 0, // the detector level is smoothed before it becomes a gain
  Log = 1,    // the gain computed from the unsmoothed level is smoothed
};

} // namespace vantrel::blocks::compressor

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::compressor::CompressorModel> = 3;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::compressor::EnvelopeFollowerMode> = 2;
