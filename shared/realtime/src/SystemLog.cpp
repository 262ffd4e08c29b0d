#include "SystemLog.h"

#include <cstdio>

namespace vantrel::realtime::detail
{

void logSystemMessage(SystemLogLevel level, std::string_view message)
{
  const char* prefix = level == SystemLogLevel::warn ? "warn" : "error";
  std::fprintf(stderr, "%s: %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

} // namespace vantrel::realtime::detail
