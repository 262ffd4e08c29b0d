#include "UtfCodec.h"

namespace vantrel::string::detail
{

bool isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd)
{
  const std::ptrdiff_t length = trailingBytesForUTF8[*source] + 1;
  return length <= sourceEnd - source && isLegalUTF8(source, length);
}

bool isValidUTF8(const UTF8* begin, const UTF8* end)
{
  while (begin < end)
  {
    if (!isLegalUTF8Sequence(begin, end))
      return false;
    begin += trailingBytesForUTF8[*begin] + 1;
  }
  return true;
}

} // namespace vantrel::string::detail

using namespace vantrel::string::detail;

extern "C" ConversionStatus ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                               UTF16* targetEnd, ConversionMode)
{
  // A legal UTF-8 sequence is always a scalar value, so the mode changes nothing.
  return convertUnits(sourceStart, sourceEnd, targetStart, targetEnd, decodeUTF8, encodeUTF16);
}

extern "C" ConversionStatus ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                               UTF32* targetEnd, ConversionMode flags)
{
  return utf8ToUtf32(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

extern "C" ConversionStatus ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                               UTF8* targetEnd, ConversionMode flags)
{
  return convertUnits(
      sourceStart, sourceEnd, targetStart, targetEnd,
      [flags](const UTF16* source, const UTF16* end) { return decodeUTF16(source, end, flags); }, encodeUTF8);
}

extern "C" ConversionStatus ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart,
                                                UTF32* targetEnd, ConversionMode flags)
{
  return utf16ToUtf32(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

extern "C" ConversionStatus ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
                                               UTF8* targetEnd, ConversionMode flags)
{
  return utf32ToUtf8(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

extern "C" ConversionStatus ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart,
                                                UTF16* targetEnd, ConversionMode flags)
{
  return utf32ToUtf16(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}
