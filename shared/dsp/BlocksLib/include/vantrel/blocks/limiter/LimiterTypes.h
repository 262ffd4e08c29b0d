#pragma once

// The limiter's modes, shared by its block, its device and its parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::limiter
{

// How far the limiter looks ahead: 64, 128 or 256 frames at the base rate.
enum class LimiterLookahead : std::int32_t
{
  Ms1_5 = 0,
  Ms3 = 1,
  Ms6 = 2,
};

enum class LimiterRouting : std::int32_t
{
  LeftRight = 0,
  MidSide = 1,
};

enum class LimiterMode : std::int32_t
{
  Standard = 0,
  SoftClip = 1,
  TruePeak = 2,
};

} // namespace vantrel::blocks::limiter

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::limiter::LimiterLookahead> = 3;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::limiter::LimiterRouting> = 2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::limiter::LimiterMode> = 3;
