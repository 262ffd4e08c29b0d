#pragma once

/* Buffer-to-buffer converters between UTF-8, UTF-16 and UTF-32.

   A plain C interface, exported by the engine library. Each converter reads from
   *sourceStart up to sourceEnd and writes from *targetStart up to targetEnd; on
   return both cursors have moved past what was consumed and written. When the
   status is not Converted, *sourceStart points at the first unit of the character
   that was not converted, and everything before it has been written, so a caller
   can resume: with more room after TargetFull, one unit further after
   IllegalInput, with more input after SourceEndsInSequence.

   Nothing is allocated and nothing is thrown. */

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#endif

#ifdef __cplusplus
extern "C"
{
#endif

  typedef uint8_t UTF8;
#ifdef __cplusplus
  typedef char16_t UTF16;
  typedef char32_t UTF32;
#else
typedef uint_least16_t UTF16;
typedef uint_least32_t UTF32;
#endif

  typedef enum
  {
    Converted = 0,            /* the whole source was converted */
    SourceEndsInSequence = 1, /* the source ends inside a multi-unit sequence */
    TargetFull = 2,           /* the next character does not fit into the target */
    IllegalInput = 3          /* a unit or sequence that cannot be converted */
  } ConversionStatus;

  typedef enum
  {
    StrictMode = 0,  /* stop at every illegal unit */
    TolerantMode = 1 /* convert lone surrogates as values; replace what cannot be encoded */
  } ConversionMode;

#if defined(__GNUC__)
#define VANTREL_CONVERT_UTF_EXPORT __attribute__((visibility("default")))
#else
#define VANTREL_CONVERT_UTF_EXPORT
#endif

  VANTREL_CONVERT_UTF_EXPORT ConversionStatus ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                                                 UTF16** targetStart, UTF16* targetEnd,
                                                                 ConversionMode flags);
  VANTREL_CONVERT_UTF_EXPORT ConversionStatus ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                                                 UTF32** targetStart, UTF32* targetEnd,
                                                                 ConversionMode flags);
  VANTREL_CONVERT_UTF_EXPORT ConversionStatus ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                                                 UTF8** targetStart, UTF8* targetEnd,
                                                                 ConversionMode flags);
  VANTREL_CONVERT_UTF_EXPORT ConversionStatus ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd,
                                                                  UTF32** targetStart, UTF32* targetEnd,
                                                                  ConversionMode flags);
  VANTREL_CONVERT_UTF_EXPORT ConversionStatus ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd,
                                                                 UTF8** targetStart, UTF8* targetEnd,
                                                                 ConversionMode flags);
  VANTREL_CONVERT_UTF_EXPORT ConversionStatus ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd,
                                                                  UTF16** targetStart, UTF16* targetEnd,
                                                                  ConversionMode flags);

#ifdef __cplusplus
}
#endif
