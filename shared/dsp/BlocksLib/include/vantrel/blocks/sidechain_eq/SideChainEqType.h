#pragma once

// The side-chain equaliser's filter types, shared by the block and the
// devices' side-chain parameters.

#include "vantrel/blocks/TickerSwitcher.h"

#include <cstdint>

namespace vantrel::blocks::sidechain_eq
{

enum class SideChainEqType : std::int32_t
{
  LowShelf = 0,
  Bell = 1,
  HighShelf = 2,
  LowPass = 3,
  BandPass = 4,
  HighPass = 5,
};

} // namespace vantrel::blocks::sidechain_eq

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::blocks::sidechain_eq::SideChainEqType> = 6;
