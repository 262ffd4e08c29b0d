#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <vantrel/string/UniqueName.h>

using namespace vantrel::string;

namespace
{

struct Case
{
  std::string name;
  std::string separator;
  std::set<std::string> taken;
  std::string expected;
};

} // namespace

TEST(UniqueName, RaisesOrAppendsTheNumberAfterTheSeparator)
{
  const Case cases[] = {
      {"Groove", "-", {}, "Groove"},
      {"Groove", "-", {"Groove"}, "Groove-1"},
      {"Groove", "-", {"Groove", "Groove-1"}, "Groove-2"},
      {"Groove-1", "-", {"Groove-1"}, "Groove-2"},
      {"Groove-01", "-", {"Groove-01"}, "Groove-2"},
      {"Groove-000", "-", {"Groove-000"}, "Groove-1"},
      {"Groove1", "-", {"Groove1"}, "Groove1-1"},
      {"Groove-", "-", {"Groove-"}, "Groove--1"},
      {"", "-", {""}, "-1"},
      {"123", "-", {"123"}, "123-1"},
      {"Groove-18446744073709551615", "-", {"Groove-18446744073709551615"}, "Groove-18446744073709551615-1"},
      {"Groove-18446744073709551616", "-", {"Groove-18446744073709551616"}, "Groove-18446744073709551616-1"},
      {"123", "", {"123"}, "124"},
      {"Groove9", "", {"Groove9"}, "Groove10"},
      {"Groove", "", {"Groove"}, "Groove1"},
      {"Take 2", " ", {"Take 2", "Take 3"}, "Take 4"},
      {"Pad--3", "--", {"Pad--3", "Pad--4"}, "Pad--5"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name + " with separator '" + c.separator + "'");
    int calls = 0;
    const std::string chosen = uniqueName(c.name, c.separator,
                                          [&](const std::string& candidate)
                                          {
                                            ++calls;
                                            return c.taken.count(candidate) > 0;
                                          });
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(calls, static_cast<int>(c.taken.size()) + 1) << "one call per candidate";
  }
}

TEST(UniqueName, PredicateErrorsReachTheCaller)
{
  EXPECT_THROW(uniqueName("a", "-", [](const std::string&) -> bool { throw std::runtime_error("no"); }),
               std::runtime_error);
  EXPECT_THROW(uniqueName("a", "-", NameTakenPredicate{}), std::bad_function_call);
}

TEST(UniqueNameDeathTest, SeparatorEndingInADigitIsAProgrammingError)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      uniqueName("a", "v2", [](const std::string&) { return false; }),
      "ASSERT 'separator.empty\\(\\) \\|\\| !std::isdigit\\(static_cast<unsigned "
      "char>\\(separator.back\\(\\)\\)\\)': expression failed in file 'shared/string/src/UniqueName.cpp:60'");
}

TEST(MemorySizeString, UsesDecimalUnitsWithTwoDecimals)
{
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 bytes"},       {999, "999 bytes"},         {1000, "1.00 KB"},      {1005, "1.00 KB"},
      {1536, "1.54 KB"},    {999994, "999.99 KB"},      {999999, "1000.00 KB"}, {1000000, "1.00 MB"},
      {1234567, "1.23 MB"}, {5000000000, "5000.00 MB"},
  };
  for (const auto& [bytes, expected] : cases)
  {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(memorySizeString(bytes), expected);
  }
}
