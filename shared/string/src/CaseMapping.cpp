#include "CaseTables.h"

#include <algorithm>
#include <cstdint>
#include <vantrel/string/CaseMapping.h>
#include <vantrel/string/Conversions.h>

namespace vantrel::string
{
namespace
{

char32_t lookUp(const std::uint8_t* index, const std::int32_t (*deltas)[detail::kCaseBlockSize], char32_t codePoint)
{
  if (codePoint >= detail::kCaseCodeSpace)
    return codePoint;
  const std::int32_t delta = deltas[index[codePoint >> detail::kCaseBlockBits]][codePoint % detail::kCaseBlockSize];
  return static_cast<char32_t>(static_cast<std::uint32_t>(codePoint) + static_cast<std::uint32_t>(delta));
}

template <char32_t (*map)(char32_t)>
std::u32string mapEach(std::u32string text)
{
  std::transform(text.begin(), text.end(), text.begin(), map);
  return text;
}

} // namespace

char32_t tolower(char32_t codePoint)
{
  return lookUp(detail::kLowerIndex, detail::kLowerDeltas, codePoint);
}

char32_t toupper(char32_t codePoint)
{
  return lookUp(detail::kUpperIndex, detail::kUpperDeltas, codePoint);
}

std::string tolower(std::string_view text)
{
  return convert_utf32_to_utf8(mapEach<tolower>(convert_utf8_to_utf32(text)));
}

std::string toupper(std::string_view text)
{
  return convert_utf32_to_utf8(mapEach<toupper>(convert_utf8_to_utf32(text)));
}

std::u16string tolower(std::u16string_view text)
{
  return convert_utf32_to_utf16(mapEach<tolower>(convert_utf16_to_utf32(text)));
}

std::u16string toupper(std::u16string_view text)
{
  return convert_utf32_to_utf16(mapEach<toupper>(convert_utf16_to_utf32(text)));
}

std::u32string tolower(std::u32string text)
{
  return mapEach<tolower>(std::move(text));
}

std::u32string toupper(std::u32string text)
{
  return mapEach<toupper>(std::move(text));
}

std::wstring tolower(std::wstring_view text)
{
  return convert_utf32_to_wchar(mapEach<tolower>(convert_wchar_to_utf32(text)));
}

std::wstring toupper(std::wstring_view text)
{
  return convert_utf32_to_wchar(mapEach<toupper>(convert_wchar_to_utf32(text)));
}

} // namespace vantrel::string
