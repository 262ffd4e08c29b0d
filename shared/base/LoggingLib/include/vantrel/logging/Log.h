#pragma once

// The engine log. Every component logs through a line logger:
//
//   const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
//   auto line = logging::getLogger(logging::LogLevel::info, "media", now);
//   if (line.isEnabled())
//     line << "loaded " << path;
//
// Without configuration every category writes through the logger "default" to
// standard output; `setLogFiltering` sets that logger's level. LogConfig.h
// gives categories loggers of their own, LogCapture.h records lines in memory.
// Requests may come from any thread, but never from the audio thread.

#include "vantrel/logging/LineLogger.h"
#include "vantrel/logging/LogLevel.h"

#include <string>

namespace vantrel::logging
{

// A line at `level` for the category `category`.
detail::LineLogger getLogger(LogLevel level, const std::string& category, LogTime time);
// A line at `level` for the category "default".
detail::LineLogger getLogger(LogLevel level, LogTime time);
// An unconditional line: info level, logger "uncond-default", which filtering leaves alone.
detail::LineLogger getLogger(LogTime time);
// A line of the trace logger, which is never captured.
detail::LineLogger getTraceLogger(LogTime time);

// Sets the level of the logger "default".
void setLogFiltering(LogLevel level);
// Same for a level word (see stringToLogLevel); other words change nothing.
void setLogFiltering(const std::string& level);

} // namespace vantrel::logging
