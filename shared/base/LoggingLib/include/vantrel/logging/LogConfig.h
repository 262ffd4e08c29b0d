#pragma once

// Configured set-up of the engine log, for programs with a command line and an
// environment. `setupLogging` replaces the standard loggers and makes every
// category select a logger of its own name (a category without one is silent);
// `enableLogger` and `enableLoggers` add such loggers. Logger specs come from
// the option "log.categories" or the variable "KRV_LOG_CATEGORIES", the level
// from "log.level" or "KRV_LOG_LEVEL"; the program decides which source wins by
// the order of the candidates it passes. Meant for start-up, from one thread.

#include "vantrel/logging/LogLevel.h"

#include <boost/program_options/options_description.hpp>
#include <boost/program_options/variables_map.hpp>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::logging
{

// Receives every formatted line of a logger (set up with ConfigKey::logLines).
class ILogLines
{
public:
  virtual ~ILogLines() = default;
  // One line including its newline; `text` is not zero-terminated.
  virtual void addLine(const char* text, std::size_t size) = 0;
};

enum class ConfigKey : int
{
  fileSink = 0,       // std::string: path of the log file; empty: no own file
  consoleOutput = 1,  // bool: write to standard output
  stderrOutput = 2,   // bool: write to standard error
  syslogOutput = 3,   // bool: accepted, without effect
  logLevel = 4,       // LogLevel
  truncateFile = 5,   // bool: empty an existing file when its sink is created
  maxFileSize = 6,    // unsigned long: empty an existing larger file when its sink is created; 0: never
  pattern = 7,        // std::string: line format
  useDefaultFile = 8, // bool: enableLogger without fileSink writes to the file of setupLogging
  outputStream = 9,   // std::ostream*: also write to this stream
  logLines = 10,      // std::shared_ptr<ILogLines>: also pass every formatted line here
  utcTime = 11,       // bool: time stamps in UTC instead of local time
};

using ConfigValue = std::variant<bool, unsigned long, LogLevel, std::string, std::ostream*, std::shared_ptr<ILogLines>>;
using LogConfig = std::vector<std::pair<ConfigKey, ConfigValue>>;

// One category's logger as a spec text describes it.
struct LoggerSpec
{
  std::string name;
  std::string fileSink;
  bool consoleOutput = false;
  bool stderrOutput = false;
  bool syslogOutput = false;
  LogLevel level = LogLevel::info;

  friend bool operator==(const LoggerSpec&, const LoggerSpec&) = default;
};

std::ostream& operator<<(std::ostream& stream, const LoggerSpec& spec);

namespace detail
{
inline void appendLogConfig(LogConfig&) {}

template <typename Value, typename... Rest>
void appendLogConfig(LogConfig& config, ConfigKey key, Value&& value, Rest&&... rest)
{
  config.emplace_back(key, std::forward<Value>(value));
  appendLogConfig(config, std::forward<Rest>(rest)...);
}
} // namespace detail

// A configuration list from alternating keys and values, in order. A later pair
// for the same key wins; a value of the wrong type makes the set-up throw
// std::bad_variant_access before anything changes.
template <typename... Args>
LogConfig makeConfig(Args&&... keysAndValues)
{
  static_assert(sizeof...(Args) % 2 == 0, "makeConfig takes pairs of a key and a value");
  LogConfig config;
  config.reserve(sizeof...(Args) / 2);
  detail::appendLogConfig(config, std::forward<Args>(keysAndValues)...);
  return config;
}

// Replaces the loggers "default", "uncond-default" and "trace" and switches
// selection to loggers by category name.
void setupLogging(const LogConfig& config);
// Sets up the logger of `category`; it takes effect once setupLogging has run.
void enableLogger(const std::string& category, const LogConfig& config);
void enableLoggers(const std::vector<LoggerSpec>& specs);

// Parses comma-separated entries "[+]name[=[+]level][>target]", where target is
// "[1]" (standard output), "[2]" (standard error), "SYSLOG" or a file path and a
// "+" also sends the category to standard output. Entries that do not fit are skipped.
std::vector<LoggerSpec> parseLoggerSetting(const std::string& settings);
// Parses the first candidate that is not empty.
std::vector<LoggerSpec> findAndParseLoggerSettings(const std::vector<std::string>& candidates);
// The first candidate that is a level word, else `defaultLevel`.
LogLevel findLogLevel(const std::vector<std::string>& candidates, LogLevel defaultLevel);

// The options "log.level" and "log.categories".
boost::program_options::options_description getLoggingOptionsDescription();
// The value of "log.level", or an empty string.
std::string getLogLevelProgramArgument(const boost::program_options::variables_map& variables);
std::string getLogLevelProgramArgument(const std::vector<std::string>& arguments);
// The value of "log.categories", or an empty string.
std::string getLogSettingsProgramArgument(const boost::program_options::variables_map& variables);
std::string getLogSettingsProgramArgument(const std::vector<std::string>& arguments);
// "KRV_LOG_LEVEL" and "KRV_LOG_CATEGORIES"; empty when unset.
std::string getLogLevelEnvironmentVariable();
std::string getLogSettingsEnvironmentVariable();

} // namespace vantrel::logging
