#include "LogInternals.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/logging/Log.h"

#include <iostream>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace vantrel::logging
{

LoggerGlobals& loggerGlobals()
{
  static LoggerGlobals globals;
  return globals;
}

LogTime currentLogTime()
{
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

void setupLogger(const std::string& name, bool console, bool stderrOutput, bool /*syslogOutput*/,
                 const std::shared_ptr<ILogLines>& lines, spdlog::level::level_enum level, const std::string& pattern,
                 const std::string& fileSinkPath, std::ostream* stream, bool utc)
{
  if (spdlog::get(name))
    spdlog::drop(name);
  if (level == spdlog::level::off)
    return;

  std::vector<spdlog::sink_ptr> outputs;
  if (console)
  {
    const auto& consoles = consoleSinks();
    outputs.insert(outputs.end(), consoles.begin(), consoles.end());
  }
  if (stderrOutput)
    outputs.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
  if (!fileSinkPath.empty())
  {
    auto& globals = loggerGlobals();
    std::lock_guard lock(globals.fileSinksMutex);
    if (const auto found = globals.fileSinks.find(fileSinkPath); found != globals.fileSinks.end())
      outputs.push_back(found->second);
    else
      std::clog << "ERROR: unknown file sink (" << fileSinkPath << ")\n";
  }
  if (stream)
    outputs.push_back(std::make_shared<spdlog::sinks::ostream_sink_mt>(*stream, false));
  if (lines)
    outputs.push_back(std::make_shared<CaptureLinesSink>(lines));

  auto logger =
      std::make_shared<spdlog::logger>(name, std::make_shared<FilterRepeatedMessagesSink>(std::move(outputs)));
  spdlog::initialize_logger(logger);
  logger->set_level(level);
  logger->set_pattern(pattern, utc ? spdlog::pattern_time_type::utc : spdlog::pattern_time_type::local);
  // Every line reaches its outputs at once, so none is lost when the process ends abruptly.
  logger->flush_on(spdlog::level::trace);
}

std::once_flag& setupOnceFlag()
{
  static std::once_flag flag;
  return flag;
}

void setupDefaultLogging()
{
  const auto& globals = loggerGlobals();
  for (const auto* name : {&globals.defaultLoggerName, &globals.uncondLoggerName, &globals.traceLoggerName})
    setupLogger(*name, true, false, false, nullptr, spdlog::level::trace, kDefaultPattern, "", nullptr, false);
}

std::atomic<SelectLoggerFunc>& selectLoggerFunc()
{
  static std::atomic<SelectLoggerFunc> func{nullptr};
  return func;
}

namespace
{
// Registered once per process, whichever comes first: the program's static
// initialisation below or the first use of the log.
void registerFailedAssertionFunc()
{
  static const bool registered = []
  {
    debugging::addFailedAssertionFunc(logFailedAssertion);
    return true;
  }();
  (void)registered;
}

[[maybe_unused]] const bool kRegisteredAtLoad = []
{
  registerFailedAssertionFunc();
  return true;
}();
} // namespace

void initialiseSelection()
{
  static const bool initialised = []
  {
    registerFailedAssertionFunc();
    std::call_once(setupOnceFlag(), setupDefaultLogging);
    selectLoggerFunc().store(getDefaultLoggerImpl);
    return true;
  }();
  (void)initialised;
}

detail::LineLogger getConfiguredLoggerImpl(spdlog::level::level_enum level, const std::string& category, LogTime time)
{
  auto logger = spdlog::get(category);
  if (logger && level >= logger->level())
    return detail::makeLineLogger(std::move(logger), level, time);
  return detail::makeLineLogger(nullptr, spdlog::level::trace, time);
}

detail::LineLogger getDefaultLoggerImpl(spdlog::level::level_enum level, const std::string& category, LogTime time)
{
  const auto& globals = loggerGlobals();
  if (category == globals.uncondLoggerName || category == globals.traceLoggerName)
    return getConfiguredLoggerImpl(level, category, time);
  return getConfiguredLoggerImpl(level, globals.defaultLoggerName, time);
}

detail::LineLogger getCaptureLoggerImpl(spdlog::level::level_enum level, const std::string& category, LogTime time)
{
  const auto& globals = loggerGlobals();
  if (category == globals.traceLoggerName)
    return getConfiguredLoggerImpl(level, category, time);
  return getConfiguredLoggerImpl(level, globals.captureLoggerName, time);
}

void logFailedAssertion(const char* expression, const char* file, int line)
{
  initialiseSelection();
  static const std::string kCategory = "dev";
  auto logLine = selectLoggerFunc().load()(spdlog::level::err, kCategory, currentLogTime());
  if (logLine.isEnabled())
    logLine << debugging::formatFailedAssertion(expression, file, line);
}

namespace
{
detail::LineLogger selectLine(spdlog::level::level_enum level, const std::string& category, LogTime time)
{
  initialiseSelection();
  return selectLoggerFunc().load()(level, category, time);
}
} // namespace

detail::LineLogger getLogger(LogLevel level, const std::string& category, LogTime time)
{
  return selectLine(static_cast<spdlog::level::level_enum>(detail::toSpdlogLevel(level)), category, time);
}

detail::LineLogger getLogger(LogLevel level, LogTime time)
{
  return getLogger(level, loggerGlobals().defaultLoggerName, time);
}

detail::LineLogger getLogger(LogTime time)
{
  return selectLine(spdlog::level::info, loggerGlobals().uncondLoggerName, time);
}

detail::LineLogger getTraceLogger(LogTime time)
{
  return selectLine(spdlog::level::trace, loggerGlobals().traceLoggerName, time);
}

void setLogFiltering(LogLevel level)
{
  std::call_once(setupOnceFlag(), setupDefaultLogging);
  try
  {
    if (auto logger = spdlog::get(loggerGlobals().defaultLoggerName))
      logger->set_level(static_cast<spdlog::level::level_enum>(detail::toSpdlogLevel(level)));
  }
  catch (const spdlog::spdlog_ex& error)
  {
    std::clog << "ERROR: can't set log filtering (" << error.what() << ")\n";
  }
}

void setLogFiltering(const std::string& level)
{
  if (const auto parsed = stringToLogLevel(level))
    setLogFiltering(*parsed);
}

} // namespace vantrel::logging
