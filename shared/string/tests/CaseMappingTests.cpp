#include <cstdint>
#include <gtest/gtest.h>
#include <ios>
#include <vantrel/string/CaseMapping.h>

using namespace vantrel::string;

namespace
{

struct Case
{
  char32_t from;
  char32_t to;
  const char* why;
};

} // namespace

TEST(CaseMapping, LowerCaseFollowsUnicode12WithItsKeptCapitals)
{
  const Case cases[] = {
      {0x0041, 0x0061, "ordinary capital"},
      {0x0130, 0x0130, "dotted I is kept"},
      {0x212A, 0x212A, "Kelvin sign is kept"},
      {0x2126, 0x2126, "Ohm sign is kept"},
      {0x13A0, 0x13A0, "Cherokee capitals are kept"},
      {0x2160, 0x2160, "Roman numerals are kept"},
      {0x1E9E, 0x00DF, "capital sharp s"},
      {0x03F4, 0x03B8, "capital theta symbol"},
      {0x01C5, 0x01C6, "titlecase digraph"},
      {0xA7C6, 0x1D8E, "assigned in Unicode 12"},
      {0x1C90, 0x10D0, "Georgian Mtavruli, Unicode 11"},
      {0xA7C7, 0xA7C7, "assigned after Unicode 12.1"},
      {0x0061, 0x0061, "already lower case"},
      {0xD800, 0xD800, "surrogate"},
      {0x110000, 0x110000, "above the code space"},
      {0xFFFFFFFF, 0xFFFFFFFF, "largest 32-bit value"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(static_cast<std::uint32_t>(tolower(c.from)), static_cast<std::uint32_t>(c.to));
  }
}

TEST(CaseMapping, UpperCaseIsTheInverseOfLowerCase)
{
  const Case cases[] = {
      {0x00DF, 0x1E9E, "capital sharp s lowers to it"},
      {0x00FF, 0x0178, "ordinary pair"},
      {0x1F80, 0x1F88, "titlecase with prosgegrammeni lowers to it"},
      {0x1FB3, 0x1FBC, "as above"},
      {0x0131, 0x0131, "nothing lowers to dotless i"},
      {0x00B5, 0x00B5, "nothing lowers to micro sign"},
      {0x017F, 0x017F, "nothing lowers to long s"},
      {0x03C2, 0x03C2, "nothing lowers to final sigma"},
      {0x01C5, 0x01C5, "titlecase is not produced"},
      {0x01C6, 0x01C4, "smallest capital wins"},
      {0x03B8, 0x0398, "smallest capital wins over U+03F4"},
      {0x13F8, 0x13F8, "its capital is kept"},
      {0xAB70, 0xAB70, "its capital is kept"},
      {0x2170, 0x2170, "its capital is kept"},
      {0x0280, 0x0280, "its capital U+01A6 is kept"},
      {0x1D79, 0xA77D, "insular g"},
      {0x2D00, 0x10A0, "Georgian Nuskhuri"},
      {0x10D0, 0x1C90, "Georgian Mkhedruli"},
      {0xD800, 0xD800, "surrogate"},
      {0x110000, 0x110000, "above the code space"},
      {0xFFFFFFFF, 0xFFFFFFFF, "largest 32-bit value"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(static_cast<std::uint32_t>(toupper(c.from)), static_cast<std::uint32_t>(c.to));
  }
}

TEST(CaseMapping, EveryMappedValueRoundTripsAndTheTablesHaveTheirSize)
{
  int lowered = 0;
  int raised = 0;
  for (char32_t c = 0; c < 0x110000; ++c)
  {
    if (tolower(c) != c)
      ++lowered;
    if (toupper(c) != c)
    {
      ++raised;
      ASSERT_EQ(tolower(toupper(c)), c) << std::hex << static_cast<std::uint32_t>(c);
    }
  }
  EXPECT_EQ(lowered, 1276);
  EXPECT_EQ(raised, 1271);
}

TEST(CaseMapping, StringFormsMapEveryCodePoint)
{
  EXPECT_EQ(toupper(std::string_view("stra\xC3\x9F"
                                     "e")),
            "STRA\xE1\xBA\x9E"
            "E");
  EXPECT_EQ(tolower(std::string_view("\x41\xC3\x28")), "a\xEF\xBF\xBD(");
  EXPECT_EQ(tolower(std::string_view()), "");
  EXPECT_EQ(tolower(std::u16string_view(u"\u0130STANBUL \U00010400")), u"\u0130stanbul \U00010428");
  EXPECT_EQ(toupper(std::u16string_view(u"\xD800x")), u"\uFFFDX");
  EXPECT_EQ(toupper(std::u32string(U"\u00E9t\u00E9")), U"\u00C9T\u00C9");

  const std::wstring wide = {L'a', static_cast<wchar_t>(0x110000), L'\u00FF'};
  const std::wstring upper = toupper(std::wstring_view(wide));
  ASSERT_EQ(upper.size(), 3u);
  EXPECT_EQ(upper[0], L'A');
  EXPECT_EQ(static_cast<std::uint32_t>(upper[1]), 0x110000u);
  EXPECT_EQ(upper[2], L'\u0178');
}
