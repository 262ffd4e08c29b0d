#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vantrel/string/Conversions.h>

using namespace vantrel::string;

namespace
{

std::string bytes(std::initializer_list<unsigned> values)
{
  std::string text;
  for (const unsigned value : values)
    text.push_back(static_cast<char>(value));
  return text;
}

} // namespace

TEST(StringConversions, BadUtf8UnitsBecomeReplacementCharactersWhereTheyStand)
{
  struct Case
  {
    const char* name;
    std::string utf8;
    std::u32string expected;
  };
  const Case cases[] = {
      {"each broken byte resumes at the next", bytes({0x61, 0xE2, 0x28, 0xA1, 0x62}), U"a\uFFFD(\uFFFDb"},
      {"lead byte claiming past the end swallows the rest", bytes({0xFF, 0x61, 0x62, 0x63}), U"\uFFFD"},
      {"truncated sequence at the end", bytes({0x61, 0xE2, 0x82}), U"a\uFFFD"},
      {"overlong form", bytes({0xC0, 0x80, 0x41}), U"\uFFFD\uFFFDA"},
      {"encoded surrogate", bytes({0xED, 0xA0, 0x80}), U"\uFFFD\uFFFD\uFFFD"},
      {"valid text", "h\xC3\xA9llo \xF0\x9F\x98\x80", U"h\u00E9llo \U0001F600"},
      {"empty", "", U""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(convert_utf8_to_utf32(c.utf8), c.expected);
    EXPECT_EQ(convert_utf8_to_utf16(c.utf8), convert_utf32_to_utf16(c.expected));
    EXPECT_EQ(convert_utf8_to_wchar(c.utf8), convert_utf32_to_wchar(c.expected));
  }
}

TEST(StringConversions, BadUtf16AndUtf32UnitsBecomeReplacementCharacters)
{
  EXPECT_EQ(convert_utf16_to_utf8(u"\xD83D\xDE00"), bytes({0xF0, 0x9F, 0x98, 0x80}));
  EXPECT_EQ(convert_utf16_to_utf8(std::u16string{0xD800}), bytes({0xEF, 0xBF, 0xBD}));
  EXPECT_EQ(convert_utf16_to_utf8(std::u16string{0xD800, 0x61}), bytes({0xEF, 0xBF, 0xBD, 0x61}));
  EXPECT_EQ(convert_utf16_to_utf32(std::u16string{0xDC00, 0xD800, 0xDC00}), U"\uFFFD\U00010000");
  EXPECT_EQ(convert_utf16_to_wchar(std::u16string{0x41, 0xDC00}), L"A\uFFFD");

  const std::u32string outOfRange = {0x110000, 0x41};
  EXPECT_EQ(convert_utf32_to_utf8(outOfRange), "\xEF\xBF\xBD"
                                               "A");
  EXPECT_EQ(convert_utf32_to_utf16(outOfRange), u"\uFFFDA");
  EXPECT_EQ(convert_utf32_to_utf8(std::u32string{0xD800}), "\xEF\xBF\xBD");
  EXPECT_EQ(convert_utf32_to_utf16(std::u32string{0xD800}), u"\uFFFD");

  const std::wstring wide = {static_cast<wchar_t>(0x110000), L'A', static_cast<wchar_t>(-1)};
  EXPECT_EQ(convert_wchar_to_utf8(wide), "\xEF\xBF\xBD"
                                         "A\xEF\xBF\xBD");
  EXPECT_EQ(convert_wchar_to_utf16(wide), u"\uFFFDA\uFFFD");
}

TEST(StringConversions, CopiesBetweenUtf32AndWideKeepValuesThatAreNoCodePoints)
{
  const std::u32string units = {0x110000, 0xD800, 0x41};
  const std::wstring wide = convert_utf32_to_wchar(units);
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(static_cast<std::uint32_t>(wide[0]), 0x110000u);
  EXPECT_EQ(convert_wchar_to_utf32(wide), units);
}

TEST(StringConversions, ResultGrowsUntilTheWholeTextFits)
{
  const std::string ascii(400, 'x');
  EXPECT_EQ(convert_utf8_to_utf16(ascii), std::u16string(400, u'x'));
  const std::u16string cjk(300, u'\u4E2D');
  EXPECT_EQ(convert_utf16_to_utf8(cjk).size(), 900u);
  const std::u32string emoji(50, U'\U0001F600');
  EXPECT_EQ(convert_utf32_to_utf8(emoji).size(), 200u);
  EXPECT_EQ(convert_utf32_to_utf16(emoji).size(), 100u);
  // Replacements need room of their own.
  EXPECT_EQ(convert_utf16_to_utf8(std::u16string(7, char16_t{0xDC00})).size(), 21u);
  EXPECT_EQ(convert_utf8_to_utf32(std::string(9, '\x80')), std::u32string(9, U'\uFFFD'));
}

TEST(StringConversions, PointerAndViewFormsAgree)
{
  const std::string text = "caf\xC3\xA9";
  EXPECT_EQ(convert_utf8_to_utf16(text.data(), text.data() + text.size()), convert_utf8_to_utf16(text));
  const std::u16string text16 = u"caf\u00E9";
  EXPECT_EQ(convert_utf16_to_utf8(text16.data(), text16.data() + text16.size()), text);
}

TEST(BufferConversions, StopsWhereTheBufferIsFullAndResumesFromThere)
{
  const std::u16string source = u"abcdef";
  std::array<char, 4> buffer{};
  auto [written, stop] = convert_utf16_to_utf8(buffer.data(), buffer.size(), source.data(), source.data() + 6);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(stop, source.data() + 3);
  EXPECT_EQ(std::string(buffer.data()), "abc");

  std::tie(written, stop) = convert_utf16_to_utf8(buffer.data(), buffer.size(), stop, source.data() + 6);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(stop, source.data() + 6);
  EXPECT_EQ(std::string(buffer.data()), "def");
}

TEST(BufferConversions, CharacterThatDoesNotFitLeavesOnlyTheTerminator)
{
  const std::u32string euro = U"\u20AC";
  std::array<char, 3> buffer = {'x', 'x', 'x'};
  const auto [written, stop] = convert_utf32_to_utf8(buffer.data(), buffer.size(), euro.data(), euro.data() + 1);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stop, euro.data());
  EXPECT_EQ(buffer[0], '\0');
}

TEST(BufferConversions, IllegalUnitsAreReplacedWhileThereIsRoom)
{
  const std::string source = bytes({0x61, 0x80, 0x62});
  std::array<char16_t, 8> buffer{};
  const auto [written, stop] = convert_utf8_to_utf16(buffer.data(), buffer.size(), source.data(), source.data() + 3);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(stop, source.data() + 3);
  EXPECT_EQ(std::u16string(buffer.data()), u"a\uFFFDb");

  // Without room for the replacement, the conversion stops at the offending unit.
  const std::u16string lone = {0x61, 0xDC00, 0x62};
  std::array<char, 4> small{};
  const auto [smallWritten, smallStop] =
      convert_utf16_to_utf8(small.data(), small.size(), lone.data(), lone.data() + 3);
  EXPECT_EQ(smallWritten, 1u);
  EXPECT_EQ(smallStop, lone.data() + 1);

  // A replaced last unit ends the conversion at the source end.
  const std::string strayLast = bytes({0x41, 0x80});
  std::array<char32_t, 4> wide{};
  const auto [lastWritten, lastStop] =
      convert_utf8_to_utf32(wide.data(), wide.size(), strayLast.data(), strayLast.data() + 2);
  EXPECT_EQ(lastWritten, 2u);
  EXPECT_EQ(lastStop, strayLast.data() + 2);
  EXPECT_EQ(std::u32string(wide.data()), U"A\uFFFD");
}

TEST(BufferConversions, SourceEndingInASequenceAlwaysReportsTheSourceEnd)
{
  const std::u16string source = {0x61, 0x62, 0xD800};
  std::array<char, 8> enough{};
  auto result = convert_utf16_to_utf8(enough.data(), enough.size(), source.data(), source.data() + 3);
  EXPECT_EQ(result.first, 5u);
  EXPECT_EQ(result.second, source.data() + 3);
  EXPECT_EQ(std::string(enough.data()), "ab\xEF\xBF\xBD");

  // No room for the replacement before the terminator: it is dropped.
  std::array<char, 5> tight{};
  result = convert_utf16_to_utf8(tight.data(), tight.size(), source.data(), source.data() + 3);
  EXPECT_EQ(result.first, 2u);
  EXPECT_EQ(result.second, source.data() + 3);
  EXPECT_EQ(std::string(tight.data()), "ab");
}

TEST(BufferConversions, WideTextConvertsLikeUtf32)
{
  const std::wstring source = L"\u00E9t\u00E9";
  std::array<char, 16> buffer{};
  const auto [written, stop] = convert_wchar_to_utf8(buffer.data(), buffer.size(), source.data(), source.data() + 3);
  EXPECT_EQ(written, 5u);
  EXPECT_EQ(stop, source.data() + 3);
  EXPECT_EQ(std::string(buffer.data()), "\xC3\xA9t\xC3\xA9");
}

TEST(ValidityTests, Utf8AndUtf16)
{
  EXPECT_TRUE(is_valid_utf8("a\xC3\xA9"));
  EXPECT_FALSE(is_valid_utf8("a\xC3"));
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));
  EXPECT_TRUE(is_valid_utf8(std::string_view{}));

  EXPECT_TRUE(is_valid_utf16(std::u16string{0xD800, 0xDC00}));
  EXPECT_FALSE(is_valid_utf16(std::u16string{0xDC00, 0xD800}));
  EXPECT_FALSE(is_valid_utf16(std::u16string{0x41, 0xD800}));
  EXPECT_FALSE(is_valid_utf16(std::u16string{0xD800, 0x41}));
  EXPECT_TRUE(is_valid_utf16(std::u16string_view{}));
}
