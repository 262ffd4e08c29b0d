#pragma once

// The decoding and encoding steps behind the converters of ConvertUTF.h.
//
// Each converter is one loop (convertUnits) over a decoder, which reads one
// character or reports why it cannot, and an encoder, which writes it or reports
// that it does not fit. The UTF-32 side is a template so that wide strings
// (32-bit wchar_t holding UTF-32) convert without copying into char32_t first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vantrel/string/ConvertUTF.h>

namespace vantrel::string::detail
{

// Continuation bytes announced by each lead byte. Lengths 5 and 6 are never
// legal, but they decide how many bytes a lead byte claims.
inline constexpr std::array<std::uint8_t, 256> trailingBytesForUTF8 = []
{
  std::array<std::uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte)
    table[byte] = byte < 0xC0 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : byte < 0xF8 ? 3 : byte < 0xFC ? 4 : 5;
  return table;
}();

// Marker OR-ed into the first byte of a sequence, by its length in bytes.
inline constexpr std::array<std::uint8_t, 7> firstByteMark = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

// Subtracted after accumulating a sequence as value = value * 64 + byte, by the
// number of continuation bytes: it removes the lead and continuation markers.
inline constexpr std::array<std::uint32_t, 6> offsetsFromUTF8 = []
{
  std::array<std::uint32_t, 6> offsets{};
  for (int trailing = 0; trailing < 6; ++trailing)
  {
    std::uint32_t offset = std::uint32_t{firstByteMark[trailing + 1]} << (6 * trailing);
    for (int i = 0; i < trailing; ++i)
      offset += std::uint32_t{0x80} << (6 * i);
    offsets[trailing] = offset;
  }
  return offsets;
}();

inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
inline constexpr std::uint32_t kHighSurrogateFirst = 0xD800;
inline constexpr std::uint32_t kHighSurrogateLast = 0xDBFF;
inline constexpr std::uint32_t kLowSurrogateFirst = 0xDC00;
inline constexpr std::uint32_t kLowSurrogateLast = 0xDFFF;

constexpr bool isHighSurrogate(std::uint32_t unit)
{
  return unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast;
}
constexpr bool isLowSurrogate(std::uint32_t unit)
{
  return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast;
}
constexpr bool isSurrogate(std::uint32_t unit)
{
  return unit >= kHighSurrogateFirst && unit <= kLowSurrogateLast;
}

// Whether `length` bytes from `source` form exactly one legal sequence.
inline bool isLegalUTF8(const UTF8* source, std::ptrdiff_t length)
{
  if (length < 1 || length > 4)
    return false;
  const UTF8 lead = source[0];
  if (trailingBytesForUTF8[lead] + 1 != length)
    return false;
  for (std::ptrdiff_t i = 1; i < length; ++i)
  {
    if (source[i] < 0x80 || source[i] > 0xBF)
      return false;
  }
  if (length > 1)
  {
    // No overlong forms, no encoded surrogates, nothing above U+10FFFF.
    const UTF8 second = source[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second > 0x8F))
      return false;
  }
  return !(lead >= 0x80 && lead < 0xC2) && lead <= 0xF4;
}

// Whether the sequence starting at `source` ends before `sourceEnd` and is legal.
bool isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd);
// Whether [begin, end) is a run of complete legal sequences.
bool isValidUTF8(const UTF8* begin, const UTF8* end);

// One decoded character, or the reason there is none (status other than Converted).
struct Decoded
{
  ConversionStatus status = Converted;
  std::uint32_t character = 0;
  std::ptrdiff_t length = 0;
  // The character stands in for a value that cannot be encoded; the conversion goes
  // on but reports IllegalInput at its end.
  bool replaced = false;
};

// ASCII is one unit in every encoding form: copies a run of it, whole blocks at a
// time while there is room, leaving the rest to the character-by-character loop.
template <typename Source, typename Target>
void copyAscii(const Source*& source, const Source* sourceEnd, Target*& target, Target* targetEnd)
{
  constexpr std::ptrdiff_t kBlock = 16;
  const auto isAscii = [](Source unit) { return static_cast<std::uint32_t>(unit) < 0x80; };
  while (sourceEnd - source >= kBlock && targetEnd - target >= kBlock)
  {
    std::uint32_t bits = 0;
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
      bits |= static_cast<std::uint32_t>(source[i]);
    if (bits >= 0x80)
      break;
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
      target[i] = static_cast<Target>(source[i]);
    source += kBlock;
    target += kBlock;
  }
  while (source < sourceEnd && target < targetEnd && isAscii(*source))
    *target++ = static_cast<Target>(*source++);
}

template <typename Source, typename Target, typename Decode, typename Encode>
ConversionStatus convertUnits(const Source** sourceStart, const Source* sourceEnd, Target** targetStart,
                              Target* targetEnd, Decode decode, Encode encode)
{
  const Source* source = *sourceStart;
  Target* target = *targetStart;
  ConversionStatus result = Converted;
  while (source < sourceEnd)
  {
    copyAscii(source, sourceEnd, target, targetEnd);
    if (source == sourceEnd)
      break;
    const Decoded decoded = decode(source, sourceEnd);
    if (decoded.status != Converted)
    {
      result = decoded.status;
      break;
    }
    if (!encode(decoded.character, target, targetEnd))
    {
      result = TargetFull;
      break;
    }
    if (decoded.replaced)
      result = IllegalInput;
    source += decoded.length;
  }
  *sourceStart = source;
  *targetStart = target;
  return result;
}

// The steps are function objects so that each converter's loop inlines them.

inline constexpr auto decodeUTF8 = [](const UTF8* source, const UTF8* sourceEnd) -> Decoded
{
  const std::uint8_t trailing = trailingBytesForUTF8[*source];
  if (trailing >= sourceEnd - source)
    return {SourceEndsInSequence};
  if (trailing == 0 && *source < 0x80)
    return {Converted, *source, 1};
  if (!isLegalUTF8(source, trailing + 1))
    return {IllegalInput};
  std::uint32_t character = 0;
  for (int i = 0; i <= trailing; ++i)
    character = (character << 6) + source[i];
  return {Converted, character - offsetsFromUTF8[trailing], trailing + 1};
};

template <typename Unit>
Decoded decodeUTF16(const Unit* source, const Unit* sourceEnd, ConversionMode mode)
{
  const std::uint32_t unit = static_cast<std::uint16_t>(*source);
  if (isHighSurrogate(unit))
  {
    if (sourceEnd - source < 2)
      return {SourceEndsInSequence};
    const std::uint32_t next = static_cast<std::uint16_t>(source[1]);
    if (isLowSurrogate(next))
      return {Converted, ((unit - kHighSurrogateFirst) << 10) + (next - kLowSurrogateFirst) + 0x10000, 2};
  }
  if (isSurrogate(unit) && mode == StrictMode)
    return {IllegalInput};
  return {Converted, unit, 1};
}

// Reads one UTF-32 unit. In tolerant mode a value that is no scalar value becomes
// U+FFFD, except that surrogates stay when `keepSurrogates` (UTF-8 can spell them);
// `flagReplacement` makes such a replacement report IllegalInput at the end.
template <bool keepSurrogates, bool flagReplacement, typename Unit>
Decoded decodeUTF32(const Unit* source, ConversionMode mode)
{
  const auto unit = static_cast<std::uint32_t>(*source);
  const bool surrogate = isSurrogate(unit);
  if (!surrogate && unit <= kMaxCodePoint)
    return {Converted, unit, 1};
  if (mode == StrictMode)
    return {IllegalInput};
  if (surrogate && keepSurrogates)
    return {Converted, unit, 1};
  return {Converted, kReplacementCharacter, 1, flagReplacement && !surrogate};
}

inline constexpr auto encodeUTF8 = [](std::uint32_t character, UTF8*& target, UTF8* targetEnd)
{
  const int length = character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
  if (targetEnd - target < length)
    return false;
  for (int i = length - 1; i > 0; --i)
  {
    target[i] = static_cast<UTF8>((character & 0x3F) | 0x80);
    character >>= 6;
  }
  target[0] = static_cast<UTF8>(character | firstByteMark[length]);
  target += length;
  return true;
};

inline constexpr auto encodeUTF16 = [](std::uint32_t character, UTF16*& target, UTF16* targetEnd)
{
  if (character <= 0xFFFF)
  {
    if (target >= targetEnd)
      return false;
    *target++ = static_cast<UTF16>(character);
    return true;
  }
  if (targetEnd - target < 2)
    return false;
  character -= 0x10000;
  *target++ = static_cast<UTF16>((character >> 10) + kHighSurrogateFirst);
  *target++ = static_cast<UTF16>((character & 0x3FF) + kLowSurrogateFirst);
  return true;
};

// Writes UTF-32 units of any 32-bit type.
inline constexpr auto encodeUTF32 = []<typename Unit>(std::uint32_t character, Unit*& target, Unit* targetEnd)
{
  if (target >= targetEnd)
    return false;
  *target++ = static_cast<Unit>(character);
  return true;
};

// The converters of ConvertUTF.h, with the UTF-32 unit type open.

template <typename Unit32>
ConversionStatus utf8ToUtf32(const UTF8** sourceStart, const UTF8* sourceEnd, Unit32** targetStart, Unit32* targetEnd,
                             ConversionMode)
{
  // A legal UTF-8 sequence is always a scalar value, so the mode changes nothing.
  return convertUnits(sourceStart, sourceEnd, targetStart, targetEnd, decodeUTF8, encodeUTF32);
}

template <typename Unit32>
ConversionStatus utf16ToUtf32(const UTF16** sourceStart, const UTF16* sourceEnd, Unit32** targetStart,
                              Unit32* targetEnd, ConversionMode mode)
{
  return convertUnits(
      sourceStart, sourceEnd, targetStart, targetEnd,
      [mode](const UTF16* source, const UTF16* end) { return decodeUTF16(source, end, mode); }, encodeUTF32);
}

template <typename Unit32>
ConversionStatus utf32ToUtf8(const Unit32** sourceStart, const Unit32* sourceEnd, UTF8** targetStart, UTF8* targetEnd,
                             ConversionMode mode)
{
  return convertUnits(
      sourceStart, sourceEnd, targetStart, targetEnd,
      [mode](const Unit32* source, const Unit32*) { return decodeUTF32<true, true>(source, mode); }, encodeUTF8);
}

template <typename Unit32>
ConversionStatus utf32ToUtf16(const Unit32** sourceStart, const Unit32* sourceEnd, UTF16** targetStart,
                              UTF16* targetEnd, ConversionMode mode)
{
  return convertUnits(
      sourceStart, sourceEnd, targetStart, targetEnd,
      [mode](const Unit32* source, const Unit32*) { return decodeUTF32<false, false>(source, mode); }, encodeUTF16);
}

} // namespace vantrel::string::detail
