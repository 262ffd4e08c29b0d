#pragma once

// The one way this library reports a problem of the operating system. It writes
// to standard error until the engine log can take these lines.

#include <string_view>

namespace vantrel::realtime::detail
{

enum class SystemLogLevel
{
  warn,
  error,
};

void logSystemMessage(SystemLogLevel level, std::string_view message);

} // namespace vantrel::realtime::detail
