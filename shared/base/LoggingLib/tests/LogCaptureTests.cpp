#include "LoggingLibTestHelpers.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/logging/Log.h"
#include "vantrel/logging/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using namespace vantrel::logging;
using namespace vantrel::logging::testing;
using ::testing::MatchesRegex;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
using Capture = LogStateTest;

const std::string kStamp = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{6}";

std::string lineRegex(const std::string& levelAndText)
{
  return kStamp + ": " + levelAndText + "\n";
}
} // namespace

TEST_F(Capture, RecordsLinesOfEveryLevelAndCategoryInOrderInsteadOfWritingThem)
{
  setLogFiltering(LogLevel::info);
  CaptureStdout();
  LogCapture capture;
  getLogger(LogLevel::debug, "media", currentLogTime()) << "decoded";
  getLogger(LogLevel::error, "audio-io", currentLogTime()) << "underrun";
  getLogger(currentLogTime()) << "unconditional";
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_THAT(capture.capturedLogText(), MatchesRegex(lineRegex("debug: decoded") + lineRegex("error: underrun")
                                                      + lineRegex("info: unconditional")));
}

TEST_F(Capture, TraceLinesAreNotCaptured)
{
  LogCapture capture;
  CaptureStdout();
  getTraceLogger(currentLogTime()) << "traced";
  EXPECT_THAT(GetCapturedStdout(), MatchesRegex(lineRegex("trace: traced")));
  EXPECT_EQ(capture.capturedLogText(), "");
}

TEST_F(Capture, FailedAssertionIsRecordedAsErrorLine)
{
  LogCapture capture;
  vantrel::debugging::detail::handleFailedAssertion("ready", "src/Engine.cpp", 40);
  vantrel::debugging::detail::resetIsFailedAssertionBeingHandled();
  EXPECT_THAT(capture.capturedLogText(),
              MatchesRegex(lineRegex("error: ASSERT 'ready': expression failed in file 'src/Engine.cpp:40'")));
}

TEST_F(Capture, EndingRestoresTheSelectionAndKeepsTheText)
{
  std::string text;
  {
    LogCapture capture;
    getLogger(LogLevel::info, "x", currentLogTime()) << "inside";
    text = capture.capturedLogText();
  }
  EXPECT_EQ(selectLoggerFunc().load(), &getDefaultLoggerImpl);
  EXPECT_EQ(spdlog::get(">captured"), nullptr);
  CaptureStdout();
  getLogger(LogLevel::info, "x", currentLogTime()) << "outside";
  EXPECT_THAT(GetCapturedStdout(), MatchesRegex(lineRegex("info: outside")));
  EXPECT_EQ(LogCapture().capturedLogText(), "");
  EXPECT_THAT(text, MatchesRegex(lineRegex("info: inside")));
}

TEST_F(Capture, TransferKeepsTheCaptureAndEndsItOnce)
{
  auto source = std::make_unique<LogCapture>();
  getLogger(LogLevel::info, "x", currentLogTime()) << "one";
  LogCapture target(std::move(*source));
  source.reset(); // the emptied source ends nothing
  getLogger(LogLevel::info, "x", currentLogTime()) << "two";
  EXPECT_THAT(target.capturedLogText(), MatchesRegex(lineRegex("info: one") + lineRegex("info: two")));

  LogCapture emptied(std::move(target));
  EXPECT_EQ(target.capturedLogText(), emptied.capturedLogText());
}

TEST_F(Capture, TransferAssignmentEndsTheCaptureTheTargetHeld)
{
  std::optional<LogCapture> first;
  first.emplace();
  LogCapture second; // nested: ending it restores the capture selection of `first`
  *first = std::move(second);
  // `first` ended its own capture (restoring the default selection) and now holds the inner one.
  EXPECT_EQ(selectLoggerFunc().load(), &getDefaultLoggerImpl);
  first.reset();
  EXPECT_EQ(selectLoggerFunc().load(), &getCaptureLoggerImpl);
}

TEST_F(Capture, NestedCaptureLeavesTheOuterOneSilentUntilItEnds)
{
  LogCapture outer;
  {
    LogCapture inner;
    getLogger(LogLevel::info, "x", currentLogTime()) << "inner";
    EXPECT_THAT(inner.capturedLogText(), MatchesRegex(lineRegex("info: inner")));
  }
  EXPECT_FALSE(getLogger(LogLevel::error, "x", currentLogTime()).isEnabled());
}

TEST_F(Capture, RepeatsWithinAMinuteAreRecordedThreeTimesAndSummarised)
{
  LogCapture capture;
  for (int i = 0; i < 5; ++i)
    getLogger(LogLevel::warn, "media", atSeconds(100 + i)) << "disk slow";
  getLogger(LogLevel::info, "media", atSeconds(110)) << "disk fine";
  EXPECT_THAT(capture.capturedLogText(),
              MatchesRegex(lineRegex("warning: disk slow") + lineRegex("warning: disk slow")
                           + lineRegex("warning: disk slow")
                           + lineRegex("warning: Last message repeated 2 time\\(s\\): disk slow")
                           + lineRegex("info: disk fine")));
}

TEST_F(Capture, LinesFromSeveralThreadsNeverInterleave)
{
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  LogCapture capture;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back(
          [t]
          {
            for (int i = 0; i < kLines; ++i)
              getLogger(LogLevel::info, "worker", currentLogTime()) << "thread " << t << " line " << i << " end";
          });
  }
  std::istringstream text(capture.capturedLogText());
  const auto lineForm = MatchesRegex(kStamp + ": info: thread [0-9] line [0-9]+ end");
  int count = 0;
  for (std::string line; std::getline(text, line); ++count)
    ASSERT_THAT(line, lineForm);
  EXPECT_EQ(count, kThreads * kLines);
}
