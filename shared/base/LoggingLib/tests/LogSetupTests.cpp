#include "LoggingLibTestHelpers.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/logging/Log.h"
#include "vantrel/testing/DeathTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vantrel::logging;
using namespace vantrel::logging::testing;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
constexpr const char* kStamp = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{6}";

std::string lineRegex(const std::string& levelAndText)
{
  return std::string(kStamp) + ": " + levelAndText + "\n";
}

using LogSetup = LogStateTest;
} // namespace

TEST_F(LogSetup, WithoutSetUpEveryCategoryWritesThroughDefaultToStandardOutput)
{
  CaptureStdout();
  getLogger(LogLevel::debug, "audio-io", currentLogTime()) << "first";
  getLogger(LogLevel::warn, "media", currentLogTime()) << "second";
  getLogger(LogLevel::error, "engine", currentLogTime()) << "third";
  EXPECT_THAT(GetCapturedStdout(),
              MatchesRegex(lineRegex("debug: first") + lineRegex("warning: second") + lineRegex("error: third")));
}

TEST_F(LogSetup, FilteringAtInfoDisablesDebugButNotUnconditionalLines)
{
  setLogFiltering(LogLevel::info);
  EXPECT_FALSE(getLogger(LogLevel::debug, "media", currentLogTime()).isEnabled());
  EXPECT_TRUE(getLogger(LogLevel::info, "media", currentLogTime()).isEnabled());
  EXPECT_FALSE(getLogger(LogLevel::debug, currentLogTime()).isEnabled());
  CaptureStdout();
  getLogger(LogLevel::debug, currentLogTime()) << "hidden";
  getLogger(currentLogTime()) << "always";
  EXPECT_THAT(GetCapturedStdout(), MatchesRegex(lineRegex("info: always")));
}

TEST_F(LogSetup, FilteringByWordIgnoresWordsThatAreNoLevel)
{
  setLogFiltering(std::string("error"));
  setLogFiltering(std::string("verbose"));
  EXPECT_FALSE(getLogger(LogLevel::warn, "x", currentLogTime()).isEnabled());
  setLogFiltering(std::string("warning"));
  EXPECT_TRUE(getLogger(LogLevel::warn, "x", currentLogTime()).isEnabled());
  EXPECT_FALSE(getLogger(LogLevel::info, "x", currentLogTime()).isEnabled());
}

TEST_F(LogSetup, FilteringOffSilencesDefaultButNotUnconditionalOrTraceLines)
{
  setLogFiltering(LogLevel::off);
  EXPECT_FALSE(getLogger(LogLevel::error, "media", currentLogTime()).isEnabled());
  CaptureStdout();
  getLogger(currentLogTime()) << "unconditional";
  getTraceLogger(currentLogTime()) << "traced";
  EXPECT_THAT(GetCapturedStdout(), MatchesRegex(lineRegex("info: unconditional") + lineRegex("trace: traced")));
}

TEST_F(LogSetup, LineStartedBeforeFilteringChangesFollowsTheNewLevel)
{
  CaptureStdout();
  {
    auto line = getLogger(LogLevel::debug, "media", currentLogTime());
    ASSERT_TRUE(line.isEnabled());
    line << "too late";
    setLogFiltering(LogLevel::info);
  }
  EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(LogSetup, LoggerSetUpWithLevelOffIsDroppedAndItsRequestsDisabled)
{
  ASSERT_TRUE(getLogger(currentLogTime()).isEnabled());
  setupLogger("uncond-default", true, false, false, nullptr, spdlog::level::off, kDefaultPattern, "", nullptr, false);
  EXPECT_EQ(spdlog::get("uncond-default"), nullptr);
  EXPECT_FALSE(getLogger(currentLogTime()).isEnabled());
}

TEST_F(LogSetup, UnknownFileSinkIsReportedAndTheLoggerKeepsItsOtherSinks)
{
  std::ostringstream stream;
  {
    ClogCapture clog;
    setupLogger("default", false, false, false, nullptr, spdlog::level::trace, "%l %v", "/no/such/sink.log", &stream,
                false);
    EXPECT_EQ(clog.text(), "ERROR: unknown file sink (/no/such/sink.log)\n");
  }
  getLogger(LogLevel::info, "any", currentLogTime()) << "kept";
  EXPECT_EQ(stream.str(), "info kept\n");
}

TEST_F(LogSetup, StandardErrorOutputWritesThere)
{
  setupLogger("default", false, true, false, nullptr, spdlog::level::trace, "%l %v", "", nullptr, false);
  ::testing::internal::CaptureStderr();
  getLogger(LogLevel::info, "any", currentLogTime()) << "to stderr";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "info to stderr\n");
}

TEST_F(LogSetup, RepeatedLinesOfOneLoggerAreFoldedWhateverTheirCategory)
{
  CaptureStdout();
  const auto t = atSeconds(1000);
  for (const char* category : {"a", "b", "c", "d"})
    getLogger(LogLevel::info, category, t) << "same";
  getLogger(LogLevel::info, "e", t) << "other";
  EXPECT_THAT(GetCapturedStdout(),
              MatchesRegex(lineRegex("info: same") + lineRegex("info: same") + lineRegex("info: same")
                           + lineRegex("info: Last message repeated 1 time\\(s\\): same") + lineRegex("info: other")));
}

// In a fresh process (the test program run again), before anything else used
// the log: the log's failed-assertion function is already registered.
TEST(LogFailedAssertionDeathTest, FailedAssertionIsLoggedAsErrorLineWithoutPriorUseOfTheLog)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int line = __LINE__ + 2;
  VANTREL_EXPECT_ASSERTION_DEATH(
      VANTREL_ASSERT(1 > 2),
      std::string("^") + kStamp
          + ": error: ASSERT '1 > 2': expression failed in file 'shared/base/LoggingLib/tests/LogSetupTests.cpp:"
          + std::to_string(line) + "'\n$");
}

TEST(LogFailedAssertionDeathTest, FunctionIsRegisteredOnceEvenAfterTheLogWasUsed)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        getLogger(LogLevel::debug, currentLogTime());
        vantrel::testing::sendStandardOutputToStandardError();
        vantrel::debugging::detail::handleFailedAssertion("x", "f.cpp", 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      std::string("^") + kStamp + ": error: ASSERT 'x': expression failed in file 'f.cpp:1'\n$");
}
