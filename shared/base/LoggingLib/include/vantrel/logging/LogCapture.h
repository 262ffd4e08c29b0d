#pragma once

// While a LogCapture exists, every line of the engine log except the trace
// logger's, at every level, goes into one in-memory text instead of the usual
// loggers. Captures do not nest: when an inner capture ends, the outer one
// receives nothing more until it ends too.

#include <memory>
#include <string>

namespace vantrel::logging
{

class LogCapture
{
public:
  // Starts a capture; the captured text starts empty.
  LogCapture();
  // Takes over `other`'s capture; `other` holds none afterwards.
  LogCapture(LogCapture&& other) noexcept;
  // Ends the capture this object held, then takes over `other`'s.
  LogCapture& operator=(LogCapture&& other) noexcept;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Ends the capture, restoring the selection in force when it started.
  ~LogCapture();

  // The text captured by the latest capture, also after it ended.
  std::string capturedLogText() const;

private:
  struct Impl;
  void end();

  std::unique_ptr<Impl> mImpl;
};

} // namespace vantrel::logging
