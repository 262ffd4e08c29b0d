#include "SystemLog.h"

#include "vantrel/logging/Log.h"

#include <chrono>

namespace vantrel::realtime::detail
{

void logSystemMessage(SystemLogLevel level, std::string_view message)
{
  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  logging::getLogger(level == SystemLogLevel::warn ? logging::LogLevel::warn : logging::LogLevel::error, now)
      << message;
}

} // namespace vantrel::realtime::detail
