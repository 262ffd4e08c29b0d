#include "vantrel/logging/LogCapture.h"

#include "LogInternals.h"

#include <spdlog/spdlog.h>
#include <sstream>

namespace vantrel::logging
{

namespace
{
// One text for the whole process: emptied when a capture starts, kept when it ends.
std::ostringstream& captureStream()
{
  static std::ostringstream stream;
  return stream;
}
} // namespace

struct LogCapture::Impl
{
  SelectLoggerFunc previousSelection;
};

LogCapture::LogCapture()
{
  initialiseSelection();
  mImpl = std::make_unique<Impl>(Impl{selectLoggerFunc().exchange(getCaptureLoggerImpl)});
  auto& stream = captureStream();
  stream.str({});
  stream.clear();
  setupLogger(loggerGlobals().captureLoggerName, false, false, false, nullptr, spdlog::level::trace, kDefaultPattern,
              "", &stream, false);
}

LogCapture::LogCapture(LogCapture&& other) noexcept = default;

LogCapture& LogCapture::operator=(LogCapture&& other) noexcept
{
  if (this != &other)
  {
    end();
    mImpl = std::move(other.mImpl);
  }
  return *this;
}

LogCapture::~LogCapture()
{
  end();
}

void LogCapture::end()
{
  if (!mImpl)
    return;
  const auto& name = loggerGlobals().captureLoggerName;
  if (spdlog::get(name))
    spdlog::drop(name);
  selectLoggerFunc().store(mImpl->previousSelection);
  mImpl.reset();
}

std::string LogCapture::capturedLogText() const
{
  return captureStream().str();
}

} // namespace vantrel::logging
