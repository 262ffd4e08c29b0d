#pragma once

#include <cstdint>

namespace vantrel::devicekit
{

// How a float parameter's digit count is read when its value is written as text.
enum class FloatDisplayWidthMode : std::int32_t
{
  DecimalPlaces = 0,     // a fixed number of decimals
  SignificantDigits = 1, // a number of significant digits
};

} // namespace vantrel::devicekit
