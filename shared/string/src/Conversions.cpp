#include "UtfCodec.h"

#include <vantrel/debugging/Assert.h>
#include <vantrel/string/Conversions.h>

namespace vantrel::string
{
namespace detail
{
namespace
{

template <typename Unit, typename From>
const Unit* asUnits(const From* pointer)
{
  return reinterpret_cast<const Unit*>(pointer);
}

template <typename Unit, typename From>
Unit* asUnits(From* pointer)
{
  return reinterpret_cast<Unit*>(pointer);
}

// Writes U+FFFD in the target's encoding when it fits before `targetEnd`.
template <typename Unit>
bool writeReplacement(Unit*& target, Unit* targetEnd)
{
  if constexpr (sizeof(Unit) == 1)
    return encodeUTF8(kReplacementCharacter, target, targetEnd);
  else if constexpr (sizeof(Unit) == 2)
    return encodeUTF16(kReplacementCharacter, target, targetEnd);
  else
    return encodeUTF32(kReplacementCharacter, target, targetEnd);
}

} // namespace

// Converts a whole text into a new string with a strict converter, replacing each
// unit it rejects by U+FFFD. `firstSize` is the estimated size of the result; it
// doubles whenever the converter runs out of room.
template <typename Result, typename SourceUnit, typename ConverterSource, typename ConverterTarget>
Result code_convert(const SourceUnit* begin, const SourceUnit* end, std::size_t firstSize,
                    ConversionStatus (*converter)(const ConverterSource**, const ConverterSource*, ConverterTarget**,
                                                  ConverterTarget*, ConversionMode))
{
  if (begin == end)
    return {};
  // Room to keep free before a replacement: U+FFFD and one unit more.
  constexpr std::ptrdiff_t kReplacementRoom = sizeof(ConverterTarget) == 1 ? 4 : 2;

  Result result(firstSize, 0);
  std::ptrdiff_t written = 0;
  const ConverterSource* source = asUnits<ConverterSource>(begin);
  const ConverterSource* const sourceEnd = asUnits<ConverterSource>(end);
  auto freeUnits = [&] { return static_cast<std::ptrdiff_t>(result.size()) - written; };
  while (source < sourceEnd)
  {
    ConverterTarget* const base = asUnits<ConverterTarget>(result.data());
    ConverterTarget* target = base + written;
    const ConversionStatus status = converter(&source, sourceEnd, &target, base + result.size(), StrictMode);
    written = target - base;
    if (status == Converted)
      break;
    if (status == TargetFull)
    {
      result.resize(result.size() * 2);
      continue;
    }
    while (freeUnits() < kReplacementRoom)
      result.resize(result.size() * 2);
    ConverterTarget* const grown = asUnits<ConverterTarget>(result.data());
    target = grown + written;
    const bool fitted = writeReplacement(target, grown + result.size());
    VANTREL_ASSERT(fitted);
    written = target - grown;
    if (status == SourceEndsInSequence)
      break;
    ++source; // IllegalInput: resume at the very next unit
  }
  result.resize(static_cast<std::size_t>(written));
  return result;
}

// Converts into a caller's buffer of `capacity` units, always zero-terminated.
template <typename SourceUnit, typename TargetUnit, typename ConverterSource, typename ConverterTarget>
std::pair<std::size_t, const SourceUnit*>
convertIntoBuffer(TargetUnit* targetBuffer, std::size_t capacity, const SourceUnit* begin, const SourceUnit* end,
                  ConversionStatus (*converter)(const ConverterSource**, const ConverterSource*, ConverterTarget**,
                                                ConverterTarget*, ConversionMode))
{
  VANTREL_ASSERT(capacity >= 1);
  ConverterTarget* const base = asUnits<ConverterTarget>(targetBuffer);
  ConverterTarget* const targetEnd = base + capacity - 1; // the terminator's place
  ConverterTarget* target = base;
  const ConverterSource* source = asUnits<ConverterSource>(begin);
  const ConverterSource* const sourceEnd = asUnits<ConverterSource>(end);
  auto finish = [&](const ConverterSource* stop)
  {
    *target = 0;
    return std::pair{static_cast<std::size_t>(target - base), asUnits<SourceUnit>(stop)};
  };
  for (;;)
  {
    switch (converter(&source, sourceEnd, &target, targetEnd, StrictMode))
    {
    case Converted:
      return finish(sourceEnd);
    case TargetFull:
      return finish(source);
    case IllegalInput:
      if (!writeReplacement(target, targetEnd))
        return finish(source);
      ++source;
      break;
    case SourceEndsInSequence:
      writeReplacement(target, targetEnd);
      return finish(sourceEnd);
    }
  }
}

// The unit-by-unit copies between UTF-32 and wide text.
template <typename Result, typename SourceUnit>
Result copyUnits(const SourceUnit* begin, const SourceUnit* end)
{
  Result result;
  result.reserve(static_cast<std::size_t>(end - begin));
  for (const SourceUnit* unit = begin; unit != end; ++unit)
    result.push_back(static_cast<typename Result::value_type>(*unit));
  return result;
}

} // namespace detail

using detail::code_convert;

namespace
{
template <typename Unit>
std::size_t length(const Unit* begin, const Unit* end)
{
  return static_cast<std::size_t>(end - begin);
}
} // namespace

std::u16string convert_utf8_to_utf16(const char* begin, const char* end)
{
  return code_convert<std::u16string>(begin, end, length(begin, end) / 2 + 1, ConvertUTF8toUTF16);
}

std::u32string convert_utf8_to_utf32(const char* begin, const char* end)
{
  return code_convert<std::u32string>(begin, end, length(begin, end) / 2 + 1, ConvertUTF8toUTF32);
}

std::wstring convert_utf8_to_wchar(const char* begin, const char* end)
{
  return code_convert<std::wstring>(begin, end, length(begin, end) / 2 + 1, detail::utf8ToUtf32<wchar_t>);
}

std::string convert_utf16_to_utf8(const char16_t* begin, const char16_t* end)
{
  return code_convert<std::string>(begin, end, 2 * length(begin, end), ConvertUTF16toUTF8);
}

std::u32string convert_utf16_to_utf32(const char16_t* begin, const char16_t* end)
{
  return code_convert<std::u32string>(begin, end, length(begin, end), ConvertUTF16toUTF32);
}

std::wstring convert_utf16_to_wchar(const char16_t* begin, const char16_t* end)
{
  return code_convert<std::wstring>(begin, end, length(begin, end), detail::utf16ToUtf32<wchar_t>);
}

std::string convert_utf32_to_utf8(const char32_t* begin, const char32_t* end)
{
  return code_convert<std::string>(begin, end, 3 * length(begin, end), ConvertUTF32toUTF8);
}

std::u16string convert_utf32_to_utf16(const char32_t* begin, const char32_t* end)
{
  return code_convert<std::u16string>(begin, end, length(begin, end), ConvertUTF32toUTF16);
}

std::wstring convert_utf32_to_wchar(const char32_t* begin, const char32_t* end)
{
  return detail::copyUnits<std::wstring>(begin, end);
}

std::string convert_wchar_to_utf8(const wchar_t* begin, const wchar_t* end)
{
  return code_convert<std::string>(begin, end, 3 * length(begin, end), detail::utf32ToUtf8<wchar_t>);
}

std::u16string convert_wchar_to_utf16(const wchar_t* begin, const wchar_t* end)
{
  return code_convert<std::u16string>(begin, end, length(begin, end), detail::utf32ToUtf16<wchar_t>);
}

std::u32string convert_wchar_to_utf32(const wchar_t* begin, const wchar_t* end)
{
  return detail::copyUnits<std::u32string>(begin, end);
}

// The view forms.

#define VANTREL_CONVERT_VIEW(name, View, Result)                                                                       \
  Result name(View text)                                                                                               \
  {                                                                                                                    \
    return name(text.data(), text.data() + text.size());                                                               \
  }

VANTREL_CONVERT_VIEW(convert_utf8_to_utf16, std::string_view, std::u16string)
VANTREL_CONVERT_VIEW(convert_utf8_to_utf32, std::string_view, std::u32string)
VANTREL_CONVERT_VIEW(convert_utf8_to_wchar, std::string_view, std::wstring)
VANTREL_CONVERT_VIEW(convert_utf16_to_utf8, std::u16string_view, std::string)
VANTREL_CONVERT_VIEW(convert_utf16_to_utf32, std::u16string_view, std::u32string)
VANTREL_CONVERT_VIEW(convert_utf16_to_wchar, std::u16string_view, std::wstring)
VANTREL_CONVERT_VIEW(convert_utf32_to_utf8, std::u32string_view, std::string)
VANTREL_CONVERT_VIEW(convert_utf32_to_utf16, std::u32string_view, std::u16string)
VANTREL_CONVERT_VIEW(convert_utf32_to_wchar, std::u32string_view, std::wstring)
VANTREL_CONVERT_VIEW(convert_wchar_to_utf8, std::wstring_view, std::string)
VANTREL_CONVERT_VIEW(convert_wchar_to_utf16, std::wstring_view, std::u16string)
VANTREL_CONVERT_VIEW(convert_wchar_to_utf32, std::wstring_view, std::u32string)
VANTREL_CONVERT_VIEW(is_valid_utf8, std::string_view, bool)
VANTREL_CONVERT_VIEW(is_valid_utf16, std::u16string_view, bool)

#undef VANTREL_CONVERT_VIEW

// The buffer forms.

std::pair<std::size_t, const char*> convert_utf8_to_utf16(char16_t* target, std::size_t capacity, const char* begin,
                                                          const char* end)
{
  return detail::convertIntoBuffer(target, capacity, begin, end, ConvertUTF8toUTF16);
}

std::pair<std::size_t, const char*> convert_utf8_to_utf32(char32_t* target, std::size_t capacity, const char* begin,
                                                          const char* end)
{
  return detail::convertIntoBuffer(target, capacity, begin, end, ConvertUTF8toUTF32);
}

std::pair<std::size_t, const char16_t*> convert_utf16_to_utf8(char* target, std::size_t capacity, const char16_t* begin,
                                                              const char16_t* end)
{
  return detail::convertIntoBuffer(target, capacity, begin, end, ConvertUTF16toUTF8);
}

std::pair<std::size_t, const char32_t*> convert_utf32_to_utf8(char* target, std::size_t capacity, const char32_t* begin,
                                                              const char32_t* end)
{
  return detail::convertIntoBuffer(target, capacity, begin, end, ConvertUTF32toUTF8);
}

std::pair<std::size_t, const wchar_t*> convert_wchar_to_utf8(char* target, std::size_t capacity, const wchar_t* begin,
                                                             const wchar_t* end)
{
  return detail::convertIntoBuffer(target, capacity, begin, end, detail::utf32ToUtf8<wchar_t>);
}

bool is_valid_utf8(const char* begin, const char* end)
{
  return detail::isValidUTF8(detail::asUnits<UTF8>(begin), detail::asUnits<UTF8>(end));
}

bool is_valid_utf16(const char16_t* begin, const char16_t* end)
{
  for (const char16_t* unit = begin; unit != end; ++unit)
  {
    if (detail::isLowSurrogate(*unit))
      return false;
    if (detail::isHighSurrogate(*unit))
    {
      if (unit + 1 == end || !detail::isLowSurrogate(unit[1]))
        return false;
      ++unit;
    }
  }
  return true;
}

} // namespace vantrel::string
