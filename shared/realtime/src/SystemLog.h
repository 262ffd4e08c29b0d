#pragma once

// The one way this library reports a problem of the operating system: a line
// in the engine log, default category. Never called on the audio thread.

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
