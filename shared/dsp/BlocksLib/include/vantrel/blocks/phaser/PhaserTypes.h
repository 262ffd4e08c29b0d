#pragma once

// The phaser-flanger's structures, shared by its block, its device and its parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::phaser
{

enum class PhaserFlangerMode : std::int32_t
{
  Phaser = 0,  // all-pass stages around a centre frequency
  Flanger = 1, // a short modulated delay
  Doubler = 2, // a longer modulated delay
};

} // namespace vantrel::blocks::phaser

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::phaser::PhaserFlangerMode> = 3;
