#pragma once

#include <cstdint>

namespace vantrel::device_definitions
{

// Whether a parameter may carry automation.
enum class CanBeAutomated : std::uint8_t
{
  kNo = 0,
  kYes = 1,
};

} // namespace vantrel::device_definitions
