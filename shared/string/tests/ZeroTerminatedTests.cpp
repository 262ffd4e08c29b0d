#include <array>
#include <gtest/gtest.h>
#include <vantrel/string/ZeroTerminated.h>

using namespace vantrel::string;

TEST(ZeroTerminated, CompareOrdersUnitsByTheirOwnType)
{
  const char narrowA[] = "a";
  const char narrowB[] = "a\x80";
  EXPECT_EQ(compare(narrowA, narrowB), 1) << "the terminator is greater than a negative byte";
  const char16_t wideA[] = {u'a', 0};
  const char16_t wideB[] = {u'a', 0x80, 0};
  EXPECT_EQ(compare(wideA, wideB), -1);
  const wchar_t signedA[] = {L'a', 0};
  const wchar_t signedB[] = {L'a', static_cast<wchar_t>(-1), 0};
  EXPECT_EQ(compare(signedA, signedB), 1);
  const char32_t unsignedA[] = {U'a', 0};
  const char32_t unsignedB[] = {U'a', 0xFFFFFFFF, 0};
  EXPECT_EQ(compare(unsignedA, unsignedB), -1);

  EXPECT_EQ(compare("abc", "abc"), 0);
  EXPECT_EQ(compare("abc", "abd"), -1);
  EXPECT_EQ(compare(u"abc", u"ab"), 1);
  EXPECT_EQ(compare(U"abc", U"abd", 2), 0);
  EXPECT_EQ(compare(L"x", L"y", 0), 0);
  EXPECT_EQ(compare("ab", "ab", 10), 0);
}

TEST(ZeroTerminated, CopyWithACountFillsEightBitTextButNotWiderText)
{
  std::array<char, 6> narrow;
  narrow.fill('x');
  copy(narrow.data(), "ab", 5);
  EXPECT_EQ(narrow, (std::array<char, 6>{'a', 'b', 0, 0, 0, 'x'}));

  narrow.fill('x');
  copy(narrow.data(), "abcdef", 3);
  EXPECT_EQ(narrow, (std::array<char, 6>{'a', 'b', 'c', 'x', 'x', 'x'}));

  std::array<char16_t, 6> wide;
  wide.fill(u'x');
  copy(wide.data(), u"ab", 5);
  EXPECT_EQ(wide, (std::array<char16_t, 6>{u'a', u'b', 0, u'x', u'x', u'x'}));

  wide.fill(u'x');
  copy(wide.data(), u"abcdef", 3);
  EXPECT_EQ(wide, (std::array<char16_t, 6>{u'a', u'b', u'c', u'x', u'x', u'x'}));
}

TEST(ZeroTerminated, CopyWithoutACountStopsAfterTheTerminator)
{
  std::array<char32_t, 5> units;
  units.fill(U'x');
  copy(units.data(), U"abc");
  EXPECT_EQ(units, (std::array<char32_t, 5>{U'a', U'b', U'c', 0, U'x'}));

  std::array<char, 4> narrow;
  narrow.fill('x');
  copy(narrow.data(), "ab");
  EXPECT_EQ(narrow, (std::array<char, 4>{'a', 'b', 0, 'x'}));

  std::array<wchar_t, 3> wide;
  wide.fill(L'x');
  copy(wide.data(), L"", 2);
  EXPECT_EQ(wide, (std::array<wchar_t, 3>{0, L'x', L'x'}));
}
