#include <cstdint>
#include <string>
#include <vantrel/string/CaseMapping.h>
#include <vantrel/string/CompareLogical.h>

namespace vantrel::string
{
namespace detail
{
namespace
{

constexpr char32_t kReplacement = 0xFFFD;

template <typename Unit>
struct Step
{
  char32_t codePoint;
  const Unit* next;
};

// UTF-8, tolerant: continuation bytes are not checked; a byte that cannot lead a
// sequence, or a sequence running past the end, ends the text as U+FFFD.
Step<char> decode(const char* text, const char* end)
{
  const auto lead = static_cast<unsigned char>(*text);
  if (lead < 0x80)
    return {lead, text + 1};
  int trailing = 0;
  char32_t codePoint = 0;
  if ((lead & 0xE0) == 0xC0)
    trailing = 1, codePoint = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0)
    trailing = 2, codePoint = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0)
    trailing = 3, codePoint = lead & 0x07;
  if (trailing == 0 || end - text <= trailing)
    return {kReplacement, end};
  for (int i = 1; i <= trailing; ++i)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return {codePoint, text + trailing + 1};
}

// UTF-16, tolerant: a high surrogate pairs with whatever unit follows it.
Step<char16_t> decode(const char16_t* text, const char16_t* end)
{
  const std::uint32_t unit = *text;
  if (unit < 0xD800 || unit > 0xDFFF)
    return {unit, text + 1};
  if (unit <= 0xDBFF && end - text >= 2)
    return {((unit - 0xD800) << 10) + (std::uint32_t{text[1]} - 0xDC00) + 0x10000, text + 2};
  return {kReplacement, text + 1};
}

// UTF-32 and wide text: every unit is one code point.
template <typename Unit>
Step<Unit> decode(const Unit* text, const Unit*)
{
  return {static_cast<char32_t>(static_cast<std::uint32_t>(*text)), text + 1};
}

constexpr bool isDigit(char32_t codePoint)
{
  return codePoint >= U'0' && codePoint <= U'9';
}

// Reads the digit run that begins with `first`; the value wraps modulo 2^64.
template <typename Unit>
std::uint64_t readNumber(Step<Unit> first, const Unit*& text, const Unit* end)
{
  std::uint64_t value = first.codePoint - U'0';
  text = first.next;
  while (text != end)
  {
    const Step<Unit> step = decode(text, end);
    if (!isDigit(step.codePoint))
      break;
    value = value * 10 + (step.codePoint - U'0');
    text = step.next;
  }
  return value;
}

} // namespace

template <typename Unit>
int compare_logical(std::basic_string_view<Unit> left, std::basic_string_view<Unit> right)
{
  const Unit* a = left.data();
  const Unit* const aEnd = a + left.size();
  const Unit* b = right.data();
  const Unit* const bEnd = b + right.size();
  while (a != aEnd && b != bEnd)
  {
    const Step<Unit> x = decode(a, aEnd);
    const Step<Unit> y = decode(b, bEnd);
    if (isDigit(x.codePoint) && isDigit(y.codePoint))
    {
      const std::uint64_t numberA = readNumber(x, a, aEnd);
      const std::uint64_t numberB = readNumber(y, b, bEnd);
      if (numberA != numberB)
        return numberA < numberB ? -1 : 1;
      continue;
    }
    const std::uint32_t lowerA = string::tolower(x.codePoint);
    const std::uint32_t lowerB = string::tolower(y.codePoint);
    if (lowerA != lowerB)
      return lowerA < lowerB ? -1 : 1;
    a = x.next;
    b = y.next;
  }
  if (a != aEnd)
    return 1;
  return b != bEnd ? -1 : 0;
}

} // namespace detail

namespace
{

template <typename Unit>
bool startsWith(std::basic_string_view<Unit> text, std::basic_string_view<Unit> prefix)
{
  return text.size() >= prefix.size() && detail::compare_logical(text.substr(0, prefix.size()), prefix) == 0;
}

template <typename Unit>
bool endsWith(std::basic_string_view<Unit> text, std::basic_string_view<Unit> suffix)
{
  return text.size() >= suffix.size() && detail::compare_logical(text.substr(text.size() - suffix.size()), suffix) == 0;
}

} // namespace

#define VANTREL_LOGICAL_FORMS(Unit)                                                                                    \
  int compare_logical(const Unit* a, const Unit* b)                                                                    \
  {                                                                                                                    \
    return detail::compare_logical(std::basic_string_view<Unit>(a), std::basic_string_view<Unit>(b));                  \
  }                                                                                                                    \
  int compare_logical(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b)                                  \
  {                                                                                                                    \
    return detail::compare_logical(a, b);                                                                              \
  }                                                                                                                    \
  bool starts_with_logical(std::basic_string_view<Unit> text, std::basic_string_view<Unit> prefix)                     \
  {                                                                                                                    \
    return startsWith(text, prefix);                                                                                   \
  }                                                                                                                    \
  bool ends_with_logical(std::basic_string_view<Unit> text, std::basic_string_view<Unit> suffix)                       \
  {                                                                                                                    \
    return endsWith(text, suffix);                                                                                     \
  }

VANTREL_LOGICAL_FORMS(char)
VANTREL_LOGICAL_FORMS(char16_t)
VANTREL_LOGICAL_FORMS(char32_t)
VANTREL_LOGICAL_FORMS(wchar_t)

#undef VANTREL_LOGICAL_FORMS

} // namespace vantrel::string
