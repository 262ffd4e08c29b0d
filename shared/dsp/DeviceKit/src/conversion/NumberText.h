#pragma once

// Numbers to and from text in the "C" format, whatever the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::devicekit::conversion::detail
{

// Fixed notation with `decimals` decimals (none when negative).
std::string fixedText(double value, int decimals);
// The stream's default notation: six significant digits, no trailing zeros.
std::string defaultText(double value);

template <typename T>
struct ReadNumber
{
  T value;
  std::string_view rest; // the text after the number
};

// strtof rules: leading white space, sign, decimal or hexadecimal number with
// exponent. No value without a number, on a range error or for inf and nan.
std::optional<ReadNumber<float>> readFloat(std::string_view text);
// strtoll rules in base 10, within the signed 32-bit range.
std::optional<ReadNumber<int>> readInteger(std::string_view text);

// The run of letters after optional white space.
std::string_view nextWord(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string_view trimmed(std::string_view text);

} // namespace vantrel::devicekit::conversion::detail
