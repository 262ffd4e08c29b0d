#pragma once

#include <cstdint>

namespace vantrel::device_definitions
{

// Whether a parameter's value is saved with the song.
enum class ShouldBeSerialized : std::uint8_t
{
  kNo = 0,
  kYes = 1,
};

} // namespace vantrel::device_definitions
