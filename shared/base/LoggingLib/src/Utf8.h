#pragma once

// Appending 16-bit, 32-bit and wide text to a UTF-8 buffer. Bad units become
// U+FFFD and the conversion goes on at the next unit, so any text can be logged.

#include <cstddef>

namespace vantrel::logging::utf8
{

inline constexpr char32_t kReplacement = 0xFFFD;

template <typename Buffer>
void appendCodePoint(Buffer& out, char32_t c)
{
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    c = kReplacement;
  if (c < 0x80)
  {
    out.push_back(static_cast<char>(c));
  }
  else if (c < 0x800)
  {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  else if (c < 0x10000)
  {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  else
  {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

template <typename Buffer>
void appendUtf16(Buffer& out, const char16_t* begin, const char16_t* end)
{
  while (begin != end)
  {
    const char32_t unit = *begin++;
    const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
    if (isHigh && begin != end && *begin >= 0xDC00 && *begin <= 0xDFFF)
    {
      appendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(*begin) - 0xDC00));
      ++begin;
    }
    else
    {
      // A lone surrogate of either kind becomes U+FFFD in appendCodePoint.
      appendCodePoint(out, unit);
    }
  }
}

// 32-bit units, also the platform's wide characters.
template <typename Buffer, typename Unit>
void appendUtf32(Buffer& out, const Unit* begin, const Unit* end)
{
  static_assert(sizeof(Unit) == 4);
  for (; begin != end; ++begin)
    appendCodePoint(out, static_cast<char32_t>(*begin));
}

} // namespace vantrel::logging::utf8
