#include "Concat.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <vantrel/debugging/Assert.h>
#include <vantrel/string/UniqueName.h>

namespace vantrel::string
{
namespace
{

using detail::concat_impl;

constexpr std::uint64_t kLargestCounter = std::numeric_limits<std::uint64_t>::max();

bool isAsciiDigit(char c)
{
  return c >= '0' && c <= '9';
}

// The value of a run of decimal digits, when it fits into 64 bits.
std::optional<std::uint64_t> parseCounter(std::string_view digits)
{
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

// Formats a size already divided into its unit; to_chars rounds the exact
// value and ignores the locale, so the decimal separator is always a point.
std::string doubleMemorySizeString(double size, std::string_view unit)
{
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, size, std::chars_format::fixed, 2);
  VANTREL_ASSERT(error == std::errc{});
  return concat_impl(std::string(text, end), unit);
}

} // namespace

// Decimal units, as storage sizes are usually shown: 1 KB is 1000 bytes. There
// is no unit above MB, so large sizes read as thousands of MB.
std::string memorySizeString(std::uint64_t bytes)
{
  if (bytes < 1000)
    return concat_impl(std::to_string(bytes), " bytes");
  if (bytes < 1000000)
    return doubleMemorySizeString(static_cast<double>(bytes) / 1000.0, " KB");
  return doubleMemorySizeString(static_cast<double>(bytes) / 1000000.0, " MB");
}

std::string uniqueName(std::string_view name, std::string_view separator, const NameTakenPredicate& taken)
{
  // A separator ending in a digit would merge with the number after it.
  VANTREL_ASSERT(separator.empty() || !std::isdigit(static_cast<unsigned char>(separator.back())));

  std::string candidate(name);
  if (!taken(candidate))
    return candidate;

  std::size_t stemLength = name.size();
  while (stemLength > 0 && isAsciiDigit(name[stemLength - 1]))
    --stemLength;
  const std::string_view stem = name.substr(0, stemLength);
  const std::string_view digits = name.substr(stemLength);

  std::string prefix;
  std::uint64_t counter = 0;
  const std::optional<std::uint64_t> number = digits.empty() ? std::nullopt : parseCounter(digits);
  if (stem.ends_with(separator) && number)
  {
    prefix = std::string(stem);
    counter = *number;
  }
  else
  {
    prefix = concat_impl(candidate, separator);
  }

  for (;;)
  {
    if (counter == kLargestCounter)
    {
      // The counter cannot rise any further: number the largest name itself.
      prefix = concat_impl(candidate, separator);
      counter = 0;
    }
    ++counter;
    candidate = concat_impl(prefix, std::to_string(counter));
    if (!taken(candidate))
      return candidate;
  }
}

} // namespace vantrel::string
