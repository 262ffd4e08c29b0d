#include "LogInternals.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <spdlog/sinks/stdout_sinks.h>

namespace vantrel::logging
{

FilterRepeatedMessagesSink::FilterRepeatedMessagesSink(std::vector<spdlog::sink_ptr> outputs)
    : spdlog::sinks::dist_sink<std::mutex>(std::move(outputs))
{
}

void FilterRepeatedMessagesSink::sink_it_(const spdlog::details::log_msg& message)
{
  using DistSink = spdlog::sinks::dist_sink<std::mutex>;
  const auto time = std::chrono::time_point_cast<std::chrono::microseconds>(message.time);
  const std::string_view text(message.payload.data(), message.payload.size());

  if (text == mLastText)
  {
    ++mRepeatCount;
    mHighestLevel = std::max(mHighestLevel, static_cast<int>(message.level));
    if (mRepeatCount <= 2)
    {
      DistSink::sink_it_(message);
      mLastOutputTime = time;
      return;
    }
    if (time - mLastOutputTime < kSummaryInterval)
      return;
    // The count is not reset: the next summary covers every repeat of the run.
    writeSummary(message);
    mLastOutputTime = time;
    return;
  }

  if (mRepeatCount >= 3)
    writeSummary(message);
  DistSink::sink_it_(message);
  mLastOutputTime = time;
  mRepeatCount = 0;
  mHighestLevel = message.level;
  mLastText.assign(text);
}

void FilterRepeatedMessagesSink::writeSummary(const spdlog::details::log_msg& message)
{
  const auto text = fmt::format("Last message repeated {} time(s): {}", mRepeatCount - 2, mLastText);
  const spdlog::details::log_msg summary(message.time, message.source, message.logger_name,
                                         static_cast<spdlog::level::level_enum>(mHighestLevel),
                                         spdlog::string_view_t(text.data(), text.size()));
  spdlog::sinks::dist_sink<std::mutex>::sink_it_(summary);
}

CaptureLinesSink::CaptureLinesSink(std::shared_ptr<ILogLines> lines) : mLines(std::move(lines)) {}

void CaptureLinesSink::sink_it_(const spdlog::details::log_msg& message)
{
  if (!mLines)
    return;
  spdlog::memory_buf_t line;
  formatter_->format(message, line);
  mLines->addLine(line.data(), line.size());
}

spdlog::sink_ptr makeDebugSink()
{
  return nullptr;
}

const std::vector<spdlog::sink_ptr>& consoleSinks()
{
  static const std::vector<spdlog::sink_ptr> sinks = []
  {
    std::vector<spdlog::sink_ptr> list{std::make_shared<spdlog::sinks::stdout_sink_mt>()};
    if (auto debugSink = makeDebugSink())
      list.push_back(std::move(debugSink));
    return list;
  }();
  return sinks;
}

namespace
{
void emptyFileIfNeeded(const std::string& path, bool truncate, unsigned long maxSize)
{
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return;
  const auto size = std::filesystem::file_size(path, error);
  if (error)
    return;
  if (truncate || size > maxSize)
    std::ofstream(path, std::ios::out | std::ios::trunc | std::ios::binary);
}
} // namespace

FileSinkPtr makeFileSink(const std::string& path, bool truncate, unsigned long maxSize)
{
  if (path.empty())
    return nullptr;
  auto& globals = loggerGlobals();
  std::lock_guard lock(globals.fileSinksMutex);
  if (const auto found = globals.fileSinks.find(path); found != globals.fileSinks.end())
    return found->second;
  try
  {
    if (maxSize != 0 || truncate)
      emptyFileIfNeeded(path, truncate, maxSize);
    // Appends: a log file grows across runs until it passes the size limit.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    globals.fileSinks.emplace(path, sink);
    return sink;
  }
  catch (const spdlog::spdlog_ex&)
  {
    return nullptr;
  }
}

} // namespace vantrel::logging
