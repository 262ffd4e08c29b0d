#include "detail/WireLog.h"

#include "vantrel/logging/Log.h"

#include <chrono>

namespace flip::detail
{

void log_signal_class_mismatch(const SignalData& signal, uint32_t object_type_id)
{
  namespace logging = vantrel::logging;
  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  auto line = logging::getLogger(logging::LogLevel::warn, "collaboration", now);
  if (line.isEnabled())
    line << "signal dropped: it names class type id " << signal.type_id << " but its object is of class type id "
         << object_type_id;
}

} // namespace flip::detail
