#pragma once

#include <cstdint>

namespace vantrel::blocks::delay::detail
{

// A read speed in signed 32.32 fixed point, truncated towards zero.
inline std::int64_t toFixedSpeed(float speed)
{
  return static_cast<std::int64_t>(speed * 4294967296.0f);
}

} // namespace vantrel::blocks::delay::detail
