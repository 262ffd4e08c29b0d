#pragma once

#include "LogInternals.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::logging::testing
{

inline LogTime atSeconds(double seconds)
{
  return LogTime(std::chrono::microseconds(static_cast<long long>(seconds * 1e6)));
}

// One message as an output sink received it.
struct Received
{
  std::string text;
  spdlog::level::level_enum level;
  LogTime time;

  friend bool operator==(const Received&, const Received&) = default;
  friend std::ostream& operator<<(std::ostream& stream, const Received& r)
  {
    return stream << "Received{text: " << r.text << ", level: " << r.level
                  << ", time: " << r.time.time_since_epoch().count() << "}";
  }
};

// An output sink that keeps every message it receives.
class RecordingSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
  std::vector<Received> received;

protected:
  void sink_it_(const spdlog::details::log_msg& message) override
  {
    received.push_back({std::string(message.payload.data(), message.payload.size()), message.level,
                        std::chrono::time_point_cast<std::chrono::microseconds>(message.time)});
  }
  void flush_() override {}
};

// Puts the log back into its default state around each test, whatever the test configured.
class LogStateTest : public ::testing::Test
{
protected:
  void SetUp() override { restoreDefaultState(); }
  void TearDown() override { restoreDefaultState(); }

  static void restoreDefaultState()
  {
    initialiseSelection();
    spdlog::drop_all();
    loggerGlobals().defaultFilePath.clear();
    setupDefaultLogging();
    selectLoggerFunc().store(getDefaultLoggerImpl);
  }
};

inline std::string readFile(const std::string& path)
{
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Replaces std::clog's buffer for the object's lifetime.
class ClogCapture
{
public:
  ClogCapture() : mPrevious(std::clog.rdbuf(mText.rdbuf())) {}
  ~ClogCapture() { std::clog.rdbuf(mPrevious); }
  ClogCapture(const ClogCapture&) = delete;
  ClogCapture& operator=(const ClogCapture&) = delete;

  std::string text() const { return mText.str(); }

private:
  std::ostringstream mText;
  std::streambuf* mPrevious;
};

} // namespace vantrel::logging::testing
