#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::logging
{

// How important a log line is; a logger writes the lines at or above its level.
enum class LogLevel : int
{
  off = 0, // as a logger's level: write nothing
  debug = 1,
  info = 2,
  warn = 3,
  error = 4,
};

// "off", "debug", "info", "warn" or "warning", "error" (case-sensitive); anything else gives no value.
std::optional<LogLevel> stringToLogLevel(std::string_view text);

// The level's word; values that are not a level read "info".
std::string logLevelToString(LogLevel level);

namespace detail
{
// The spdlog level number of `level`; values that are not a level map to spdlog's debug.
int toSpdlogLevel(LogLevel level);
} // namespace detail

} // namespace vantrel::logging
