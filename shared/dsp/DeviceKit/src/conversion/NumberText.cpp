#include "conversion/NumberText.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <sstream>

namespace vantrel::devicekit::conversion::detail
{
namespace
{
locale_t cLocale()
{
  static const locale_t sLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return sLocale;
}

bool isSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isLetter(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::string fixedText(double value, int decimals)
{
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  return std::string(buffer, result.ptr);
}

std::string defaultText(double value)
{
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  stream << value;
  return stream.str();
}

std::optional<ReadNumber<float>> readFloat(std::string_view text)
{
  // strtof needs a terminated string.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float value = strtof_l(copy.c_str(), &end, cLocale());
  if (end == copy.c_str() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  return ReadNumber<float>{value, text.substr(static_cast<std::size_t>(end - copy.c_str()))};
}

std::optional<ReadNumber<int>> readInteger(std::string_view text)
{
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long long value = strtoll_l(copy.c_str(), &end, 10, cLocale());
  if (end == copy.c_str() || errno == ERANGE || value < std::numeric_limits<int>::min()
      || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return ReadNumber<int>{static_cast<int>(value), text.substr(static_cast<std::size_t>(end - copy.c_str()))};
}

std::string_view nextWord(std::string_view text)
{
  std::size_t start = 0;
  while (start < text.size() && isSpace(text[start]))
    ++start;
  std::size_t end = start;
  while (end < text.size() && isLetter(text[end]))
    ++end;
  return text.substr(start, end - start);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i]))
      return false;
  return true;
}

std::string_view trimmed(std::string_view text)
{
  while (!text.empty() && isSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

} // namespace vantrel::devicekit::conversion::detail
