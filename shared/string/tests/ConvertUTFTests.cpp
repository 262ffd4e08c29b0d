#include "UtfCodec.h"

#include <array>
#include <gtest/gtest.h>
#include <vantrel/string/ConvertUTF.h>
#include <vector>

using namespace vantrel::string::detail;

namespace
{

template <typename Target>
struct Outcome
{
  ConversionStatus status;
  std::ptrdiff_t consumed; // source units before the cursor
  std::vector<Target> written;
};

// Runs one converter over `source` with room for `room` target units.
template <typename Source, typename Target>
Outcome<Target> run(ConversionStatus (*converter)(const Source**, const Source*, Target**, Target*, ConversionMode),
                    const std::vector<Source>& source, ConversionMode mode, std::size_t room = 64)
{
  std::vector<Target> target(room + 1, Target{0x55});
  const Source* sourceCursor = source.data();
  Target* targetCursor = target.data();
  const ConversionStatus status =
      converter(&sourceCursor, source.data() + source.size(), &targetCursor, target.data() + room, mode);
  EXPECT_EQ(target[room], Target{0x55}) << "wrote past the target end";
  return {status, sourceCursor - source.data(), std::vector<Target>(target.data(), targetCursor)};
}

using Bytes = std::vector<UTF8>;
using Units16 = std::vector<UTF16>;
using Units32 = std::vector<UTF32>;

} // namespace

TEST(ConvertUTF, EmptySourceConvertsWithoutMovingEitherCursor)
{
  const UTF8 byte = 0;
  const UTF8* source = &byte;
  std::array<UTF16, 2> target{};
  UTF16* targetCursor = target.data();
  EXPECT_EQ(ConvertUTF8toUTF16(&source, &byte, &targetCursor, target.data() + 2, StrictMode), Converted);
  EXPECT_EQ(source, &byte);
  EXPECT_EQ(targetCursor, target.data());
}

TEST(ConvertUTF, Utf8DecodersReportStatusAndStopAtTheOffendingLeadByte)
{
  struct Case
  {
    const char* name;
    Bytes source;
    ConversionStatus status;
    std::ptrdiff_t consumed;
    Units32 written;
  };
  const Case cases[] = {
      {"euro sign", {0xE2, 0x82, 0xAC}, Converted, 3, {0x20AC}},
      {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, Converted, 4, {0x1F600}},
      {"overlong", {0x61, 0xC0, 0x80}, IllegalInput, 1, {0x61}},
      {"encoded surrogate", {0xED, 0xA0, 0x80}, IllegalInput, 0, {}},
      {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, IllegalInput, 0, {}},
      {"truncated at end", {0x61, 0xE2, 0x82}, SourceEndsInSequence, 1, {0x61}},
      {"FF claims five more", {0xFF, 0x61, 0x62, 0x63}, SourceEndsInSequence, 0, {}},
      {"fitting sequence is tested for legality", {0xE2, 0x28, 0xA1, 0x61}, IllegalInput, 0, {}},
      {"ED needs a continuation byte", {0xED, 0x41, 0x80}, IllegalInput, 0, {}},
      {"F4 needs a continuation byte", {0xF4, 0x41, 0x80, 0x80}, IllegalInput, 0, {}},
      {"stray continuation byte", {0x80}, IllegalInput, 0, {}},
  };
  for (const ConversionMode mode : {StrictMode, TolerantMode})
  {
    for (const Case& c : cases)
    {
      SCOPED_TRACE(c.name);
      const auto out32 = run(ConvertUTF8toUTF32, c.source, mode);
      EXPECT_EQ(out32.status, c.status);
      EXPECT_EQ(out32.consumed, c.consumed);
      EXPECT_EQ(out32.written, c.written);
      const auto out16 = run(ConvertUTF8toUTF16, c.source, mode);
      EXPECT_EQ(out16.status, c.status);
      EXPECT_EQ(out16.consumed, c.consumed);
    }
  }
}

TEST(ConvertUTF, Utf16DecodersPairSurrogatesAndTreatLoneOnesByMode)
{
  EXPECT_EQ(run(ConvertUTF16toUTF32, Units16{0xD83D, 0xDE00}, StrictMode).written, Units32{0x1F600});
  EXPECT_EQ(run(ConvertUTF16toUTF8, Units16{0xD83D, 0xDE00}, StrictMode).written, (Bytes{0xF0, 0x9F, 0x98, 0x80}));

  const auto strict = run(ConvertUTF16toUTF32, Units16{0x41, 0xDE00}, StrictMode);
  EXPECT_EQ(strict.status, IllegalInput);
  EXPECT_EQ(strict.consumed, 1);
  EXPECT_EQ(run(ConvertUTF16toUTF8, Units16{0xD800, 0x41}, StrictMode).status, IllegalInput);

  const auto tolerant32 = run(ConvertUTF16toUTF32, Units16{0xDE00}, TolerantMode);
  EXPECT_EQ(tolerant32.status, Converted);
  EXPECT_EQ(tolerant32.written, Units32{0xDE00});
  EXPECT_EQ(run(ConvertUTF16toUTF8, Units16{0xDE00}, TolerantMode).written, (Bytes{0xED, 0xB8, 0x80}));
  EXPECT_EQ(run(ConvertUTF16toUTF32, Units16{0xD800, 0x41}, TolerantMode).written, (Units32{0xD800, 0x41}));

  for (const ConversionMode mode : {StrictMode, TolerantMode})
  {
    const auto truncated = run(ConvertUTF16toUTF8, Units16{0x61, 0xD800}, mode);
    EXPECT_EQ(truncated.status, SourceEndsInSequence);
    EXPECT_EQ(truncated.consumed, 1);
    EXPECT_EQ(truncated.written, Bytes{0x61});
  }
}

TEST(ConvertUTF, Utf32DecodersRejectOrReplaceValuesThatAreNoScalarValues)
{
  const auto strict8 = run(ConvertUTF32toUTF8, Units32{0x41, 0x110000, 0x42}, StrictMode);
  EXPECT_EQ(strict8.status, IllegalInput);
  EXPECT_EQ(strict8.consumed, 1);
  const auto strict16 = run(ConvertUTF32toUTF16, Units32{0x110000}, StrictMode);
  EXPECT_EQ(strict16.status, IllegalInput);
  EXPECT_EQ(strict16.consumed, 0);
  EXPECT_EQ(run(ConvertUTF32toUTF16, Units32{0xD800}, StrictMode).status, IllegalInput);

  const auto tolerant16 = run(ConvertUTF32toUTF16, Units32{0x110000, 0xD800, 0x41}, TolerantMode);
  EXPECT_EQ(tolerant16.status, Converted);
  EXPECT_EQ(tolerant16.written, (Units16{0xFFFD, 0xFFFD, 0x41}));

  // UTF-8 can spell a surrogate but not a value above U+10FFFF; the latter is
  // replaced and reported once the rest has been converted.
  const auto tolerant8 = run(ConvertUTF32toUTF8, Units32{0x110000, 0xD800, 0x41}, TolerantMode);
  EXPECT_EQ(tolerant8.status, IllegalInput);
  EXPECT_EQ(tolerant8.consumed, 3);
  EXPECT_EQ(tolerant8.written, (Bytes{0xEF, 0xBF, 0xBD, 0xED, 0xA0, 0x80, 0x41}));
  EXPECT_EQ(run(ConvertUTF32toUTF8, Units32{0x110000, 0x20AC}, TolerantMode, 4).status, TargetFull);
}

TEST(ConvertUTF, FullTargetStopsBeforeTheCharacterThatDoesNotFit)
{
  const auto pair = run(ConvertUTF32toUTF16, Units32{0x1F600}, StrictMode, 1);
  EXPECT_EQ(pair.status, TargetFull);
  EXPECT_EQ(pair.consumed, 0);
  EXPECT_TRUE(pair.written.empty());

  const auto fromUtf8 = run(ConvertUTF8toUTF16, Bytes{0x61, 0xF0, 0x9F, 0x98, 0x80}, StrictMode, 2);
  EXPECT_EQ(fromUtf8.status, TargetFull);
  EXPECT_EQ(fromUtf8.consumed, 1);
  EXPECT_EQ(fromUtf8.written, Units16{0x61});

  const auto euro = run(ConvertUTF16toUTF8, Units16{0x61, 0x20AC}, StrictMode, 3);
  EXPECT_EQ(euro.status, TargetFull);
  EXPECT_EQ(euro.consumed, 1);
  EXPECT_EQ(run(ConvertUTF16toUTF8, Units16{0x61, 0x20AC}, StrictMode, 4).status, Converted);
}

TEST(ConvertUTF, EncodesEachLengthOfUtf8AtItsBoundaries)
{
  const Units32 source = {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
  const Bytes expected = {0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF,
                          0xBF, 0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF};
  const auto encoded = run(ConvertUTF32toUTF8, source, StrictMode);
  EXPECT_EQ(encoded.status, Converted);
  EXPECT_EQ(encoded.written, expected);
  EXPECT_EQ(run(ConvertUTF8toUTF32, expected, StrictMode).written, source);
}

TEST(ConvertUTF, WellFormednessTests)
{
  const Bytes truncated = {0x61, 0xC3};
  const Bytes complete = {0x61, 0xC3, 0xA9};
  EXPECT_FALSE(isValidUTF8(truncated.data(), truncated.data() + truncated.size()));
  EXPECT_TRUE(isValidUTF8(complete.data(), complete.data() + complete.size()));
  EXPECT_TRUE(isValidUTF8(complete.data(), complete.data()));

  const Bytes five = {0xF8, 0x88, 0x80, 0x80, 0x80};
  EXPECT_FALSE(isLegalUTF8(five.data(), 5));
  EXPECT_FALSE(isLegalUTF8(complete.data(), 0));
  EXPECT_TRUE(isLegalUTF8(complete.data() + 1, 2));
  EXPECT_FALSE(isLegalUTF8(complete.data() + 1, 1)) << "a lead byte alone is no sequence";

  EXPECT_TRUE(isLegalUTF8Sequence(complete.data() + 1, complete.data() + 3));
  EXPECT_FALSE(isLegalUTF8Sequence(complete.data() + 1, complete.data() + 2));
}

TEST(ConvertUTF, Utf8TablesFollowTheLeadBytePatterns)
{
  EXPECT_EQ(trailingBytesForUTF8[0xBF], 0);
  EXPECT_EQ(trailingBytesForUTF8[0xC0], 1);
  EXPECT_EQ(trailingBytesForUTF8[0xEF], 2);
  EXPECT_EQ(trailingBytesForUTF8[0xF7], 3);
  EXPECT_EQ(trailingBytesForUTF8[0xFB], 4);
  EXPECT_EQ(trailingBytesForUTF8[0xFF], 5);
  EXPECT_EQ(offsetsFromUTF8,
            (std::array<std::uint32_t, 6>{0x00000000, 0x00003080, 0x000E2080, 0x03C82080, 0xFA082080, 0x82082080}));
}
