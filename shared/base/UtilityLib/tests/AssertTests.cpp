#include "vantrel/debugging/Assert.h"
#include "vantrel/testing/DeathTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

using namespace vantrel::debugging;

// The function list only grows, so each test that registers functions runs in a
// death-test child where the registration cannot leak into other tests.

TEST(FailedAssertionDeathTest, WithoutFunctionsWritesOneLineToStandardError)
{
  EXPECT_DEATH(
    {
      detail::handleFailedAssertion("count > 0", "src/Foo", 12);
      std::abort();
    },
    "^ASSERT 'count > 0': expression failed in file 'src/Foo:12'\n$");
}

TEST(FailedAssertionDeathTest, NegativeLineKeepsItsSign)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
    {
      detail::handleFailedAssertion("x", "a.cpp", -3);
      std::abort();
    },
    "in file 'a.cpp:-3'\n$");
}

TEST(FailedAssertionDeathTest, MacroReportsExpressionTextAndSourcePathInsideTheTree)
{
  const int line = __LINE__ + 1;
  VANTREL_EXPECT_ASSERTION_DEATH(VANTREL_ASSERT(1 + 1 == 3),
                                 "ASSERT '1 \\+ 1 == 3': expression failed in file "
                                 "'shared/base/UtilityLib/tests/AssertTests.cpp:"
                                   + std::to_string(line) + "'");
}

namespace
{
// Runs in a death-test child: registers two functions and checks what they saw.
[[noreturn]] void registerTwoAndFail()
{
  std::vector<std::tuple<int, std::string, std::string, int>> calls;
  addFailedAssertionFunc([&](const char* e, const char* f, int l) { calls.emplace_back(1, e, f, l); });
  addFailedAssertionFunc([&](const char* e, const char* f, int l) { calls.emplace_back(2, e, f, l); });
  detail::handleFailedAssertion("a == b", "x/y.cpp", 7);
  const bool ok = calls.size() == 2 && std::get<0>(calls[0]) == 1 && std::get<0>(calls[1]) == 2
                  && calls[0] == std::make_tuple(1, std::string("a == b"), std::string("x/y.cpp"), 7)
                  && std::get<1>(calls[1]) == "a == b" && std::get<2>(calls[1]) == "x/y.cpp"
                  && std::get<3>(calls[1]) == 7;
  std::exit(ok ? 0 : 1);
}
} // namespace

TEST(FailedAssertionDeathTest, RegisteredFunctionsAreCalledInOrderAndNothingGoesToStandardError)
{
  EXPECT_EXIT(registerTwoAndFail(), ::testing::ExitedWithCode(0), "^$");
}

TEST(FailedAssertionDeathTest, FlagIsPerThreadAndCanBeReset)
{
  EXPECT_EXIT(
    {
      addFailedAssertionFunc([](const char*, const char*, int) {});
      bool ok = !isFailedAssertionBeingHandled();
      detail::handleFailedAssertion("e", "f", 1);
      ok = ok && isFailedAssertionBeingHandled();
      bool otherThread = true;
      std::thread([&] { otherThread = isFailedAssertionBeingHandled(); }).join();
      ok = ok && !otherThread;
      detail::resetIsFailedAssertionBeingHandled();
      ok = ok && !isFailedAssertionBeingHandled();
      std::exit(ok ? 0 : 1);
    },
    ::testing::ExitedWithCode(0), "");
}

TEST(FailedAssertion, FormattedReportMatchesTheStandardErrorLine)
{
  EXPECT_EQ(formatFailedAssertion("p != nullptr", "shared/x.cpp", 42),
            "ASSERT 'p != nullptr': expression failed in file 'shared/x.cpp:42'");
}
