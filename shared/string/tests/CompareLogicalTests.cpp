#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vantrel/string/CompareLogical.h>
#include <vantrel/string/Conversions.h>
#include <vector>

using namespace vantrel::string;

namespace
{

struct Case
{
  std::string a;
  std::string b;
  int expected;
};

const Case kCases[] = {
    {"file9", "file10", -1},
    {"File10", "file9", 1},
    {"abc", "ABC", 0},
    {"abc", "abcd", -1},
    {"", "", 0},
    {"", "a", -1},
    {"a007", "a7", 0},
    {"a7b", "a007c", -1},
    {"x18446744073709551616", "x0", 0},
    {"Z", "_", 1},
    {"1", "a", -1},
    {"\xC3\x84", "\xC3\xA4", 0},
    {"track 2 take 10", "Track 2 take 9", 1},
    {"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x81", -1},
};

} // namespace

TEST(CompareLogical, EveryUnitTypeSortsNumbersByValueAndLettersWithoutCase)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.a + " against " + c.b);
    EXPECT_EQ(compare_logical(c.a, c.b), c.expected);
    EXPECT_EQ(compare_logical(c.a.c_str(), c.b.c_str()), c.expected);
    EXPECT_EQ(compare_logical(c.b, c.a), -c.expected);
    const std::u16string a16 = convert_utf8_to_utf16(c.a), b16 = convert_utf8_to_utf16(c.b);
    EXPECT_EQ(compare_logical(a16, b16), c.expected);
    EXPECT_EQ(compare_logical(a16.c_str(), b16.c_str()), c.expected);
    const std::u32string a32 = convert_utf8_to_utf32(c.a), b32 = convert_utf8_to_utf32(c.b);
    EXPECT_EQ(compare_logical(a32, b32), c.expected);
    EXPECT_EQ(compare_logical(a32.c_str(), b32.c_str()), c.expected);
    const std::wstring aw = convert_utf8_to_wchar(c.a), bw = convert_utf8_to_wchar(c.b);
    EXPECT_EQ(compare_logical(aw, bw), c.expected);
    EXPECT_EQ(compare_logical(aw.c_str(), bw.c_str()), c.expected);
  }
}

TEST(CompareLogical, SortsFileNamesNaturally)
{
  std::vector<std::string> names = {"Take 10.wav", "take 2.wav", "Take 1.wav",  "Bass",   "bass 01",
                                    "Bass 1b",     "bass 1a",    "Take 02.WAV", "_intro", "Take 1"};
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return compare_logical(a, b) < 0; });
  const std::vector<std::string> expected = {"_intro", "Bass",       "bass 01",    "bass 1a",     "Bass 1b",
                                             "Take 1", "Take 1.wav", "take 2.wav", "Take 02.WAV", "Take 10.wav"};
  EXPECT_EQ(names, expected);
}

TEST(CompareLogical, BrokenUtf8EndsTheTextAtTheStrayByte)
{
  EXPECT_EQ(compare_logical(std::string_view("a\x80"
                                             "b"),
                            std::string_view("a\x80"
                                             "c")),
            0);
  EXPECT_EQ(compare_logical(std::string_view("a\xE2\x82"), std::string_view("a\xEF\xBF\xBD")), 0);
  EXPECT_EQ(compare_logical(std::string_view("a\xE2\x82"), std::string_view("a\xEF\xBF\xBDz")), -1);
  // A digit run stops before a broken sequence.
  EXPECT_EQ(compare_logical(std::string_view("12\x80"), std::string_view("12\xEF\xBF\xBD")), 0);
}

TEST(CompareLogical, Utf16HighSurrogatePairsWithWhateverFollows)
{
  const std::u16string broken = {u'a', 0xD800};
  const std::u16string replacement = {u'a', 0xFFFD};
  EXPECT_EQ(compare_logical(broken, replacement), 0);
  const std::u16string lowAlone = {0xDC00, u'b'};
  const std::u16string replaced = {0xFFFD, u'b'};
  EXPECT_EQ(compare_logical(lowAlone, replaced), 0);
}

TEST(CompareLogical, PrefixAndSuffixCountUnits)
{
  EXPECT_TRUE(starts_with_logical(std::string_view("File10"), std::string_view("file1")));
  EXPECT_FALSE(starts_with_logical(std::string_view("File01"), std::string_view("file1")));
  EXPECT_FALSE(starts_with_logical(std::string_view("ab"), std::string_view("abc")));
  EXPECT_TRUE(ends_with_logical(std::string_view("Take 2.WAV"), std::string_view(".wav")));
  EXPECT_FALSE(ends_with_logical(std::string_view("wav"), std::string_view(".wav")));
  EXPECT_TRUE(starts_with_logical(std::u16string_view(u"\u00C4rger"), std::u16string_view(u"\u00E4")));
  EXPECT_TRUE(ends_with_logical(std::u32string_view(U"Take 007"), std::u32string_view(U"7")));
  EXPECT_TRUE(ends_with_logical(std::wstring_view(L"Take 7"), std::wstring_view(L"")));
}
