#pragma once

// The log's set-up unit: global state, sinks, logger building and the
// selection function that turns a request into a line logger.

#include "vantrel/logging/LineLogger.h"
#include "vantrel/logging/LogConfig.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <string>
#include <vector>

namespace vantrel::logging
{

inline constexpr const char* kDefaultPattern = "%Y-%m-%dT%T.%f: %l: %v";

// Folds runs of identical message texts and hands what remains to its output
// sinks: the first arrival and two repeats are written, later repeats only as a
// summary line, at most once per minute while the run lasts and once more when
// another text arrives. Time is the messages' own time stamps.
class FilterRepeatedMessagesSink final : public spdlog::sinks::dist_sink<std::mutex>
{
public:
  static constexpr std::chrono::microseconds kSummaryInterval = std::chrono::seconds(60);

  explicit FilterRepeatedMessagesSink(std::vector<spdlog::sink_ptr> outputs);

protected:
  void sink_it_(const spdlog::details::log_msg& message) override;

private:
  void writeSummary(const spdlog::details::log_msg& message);

  int mRepeatCount = 0;
  int mHighestLevel = 0;
  std::string mLastText;
  LogTime mLastOutputTime{};
};

// Passes every formatted line to an ILogLines receiver.
class CaptureLinesSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
  explicit CaptureLinesSink(std::shared_ptr<ILogLines> lines);

protected:
  void sink_it_(const spdlog::details::log_msg& message) override;
  void flush_() override {}

private:
  std::shared_ptr<ILogLines> mLines;
};

using FileSinkPtr = std::shared_ptr<spdlog::sinks::basic_file_sink_mt>;

struct LoggerGlobals
{
  const std::string defaultLoggerName = "default";
  const std::string uncondLoggerName = "uncond-default";
  const std::string traceLoggerName = "trace";
  const std::string captureLoggerName = ">captured";
  std::string defaultFilePath;                  // set by setupLogging
  std::map<std::string, FileSinkPtr> fileSinks; // shared by every logger writing to the path
  std::mutex fileSinksMutex;
};

LoggerGlobals& loggerGlobals();

// A sink for the debugger's output; there is none on this platform.
spdlog::sink_ptr makeDebugSink();
// Standard output, then the debug sink if there is one.
const std::vector<spdlog::sink_ptr>& consoleSinks();

// The shared file sink for `path`, made on first request; the flags of later
// requests are not applied. An existing file is emptied first when `truncate`
// is set or when it is larger than `maxSize` bytes (0: no limit). Empty when
// the path is empty or the file cannot be opened.
FileSinkPtr makeFileSink(const std::string& path, bool truncate, unsigned long maxSize);

// Builds and registers the logger `name`, replacing one of that name; with level
// off the name is only dropped. `fileSinkPath` must have been made by makeFileSink.
void setupLogger(const std::string& name, bool console, bool stderrOutput, bool syslogOutput,
                 const std::shared_ptr<ILogLines>& lines, spdlog::level::level_enum level, const std::string& pattern,
                 const std::string& fileSinkPath, std::ostream* stream, bool utc);

using SelectLoggerFunc = detail::LineLogger (*)(spdlog::level::level_enum level, const std::string& category,
                                                LogTime time);

std::atomic<SelectLoggerFunc>& selectLoggerFunc();
// Runs the default set-up unless setupLogging ran first, and selects by default; once per process.
void initialiseSelection();
// Consumed by whichever of the default set-up and setupLogging runs first.
std::once_flag& setupOnceFlag();
void setupDefaultLogging();

detail::LineLogger getConfiguredLoggerImpl(spdlog::level::level_enum level, const std::string& category, LogTime time);
detail::LineLogger getDefaultLoggerImpl(spdlog::level::level_enum level, const std::string& category, LogTime time);
detail::LineLogger getCaptureLoggerImpl(spdlog::level::level_enum level, const std::string& category, LogTime time);

// The log's failed-assertion function, registered when the program starts.
void logFailedAssertion(const char* expression, const char* file, int line);

LogTime currentLogTime();

} // namespace vantrel::logging
