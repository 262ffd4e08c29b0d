#include "vantrel/logging/LogLevel.h"

#include <array>
#include <spdlog/common.h>

namespace vantrel::logging
{

std::optional<LogLevel> stringToLogLevel(std::string_view text)
{
  if (text == "off")
    return LogLevel::off;
  if (text == "debug")
    return LogLevel::debug;
  if (text == "info")
    return LogLevel::info;
  if (text == "warn" || text == "warning")
    return LogLevel::warn;
  if (text == "error")
    return LogLevel::error;
  return std::nullopt;
}

std::string logLevelToString(LogLevel level)
{
  switch (level)
  {
  case LogLevel::off:
    return "off";
  case LogLevel::debug:
    return "debug";
  case LogLevel::warn:
    return "warn";
  case LogLevel::error:
    return "error";
  default:
    return "info";
  }
}

namespace detail
{
int toSpdlogLevel(LogLevel level)
{
  static constexpr std::array<spdlog::level::level_enum, 5> kLevels = {
      spdlog::level::off, spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
  const auto index = static_cast<int>(level);
  if (index < 0 || index >= static_cast<int>(kLevels.size()))
    return spdlog::level::debug;
  return kLevels[static_cast<std::size_t>(index)];
}
} // namespace detail

} // namespace vantrel::logging
