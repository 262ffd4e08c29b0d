// The engine log against spdlog called directly on the same kind of logger.

#include "LogInternals.h"
#include "vantrel/logging/Log.h"

#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

using namespace vantrel::logging;

namespace
{
// A logger "default" whose lines go nowhere after folding, so only the log's own work is measured.
void setupQuietDefault(spdlog::level::level_enum level)
{
  initialiseSelection();
  setupLogger("default", false, false, false, nullptr, level, kDefaultPattern, "", nullptr, false);
}

std::shared_ptr<spdlog::logger> directLogger(spdlog::level::level_enum level)
{
  auto logger = std::make_shared<spdlog::logger>("direct", std::make_shared<spdlog::sinks::null_sink_mt>());
  logger->set_level(level);
  logger->set_pattern(kDefaultPattern);
  return logger;
}

// Baseline: spdlog called directly on a logger of the same pattern with a null sink.
struct Spdlog
{
  explicit Spdlog(spdlog::level::level_enum level) : mLogger(directLogger(level)) {}
  void disabledLine()
  {
    mLogger->debug("never {}", 42);
    benchmark::ClobberMemory();
  }
  void enabledLine(long long counter) { mLogger->info("loaded sample {} at {} Hz", counter, 44100.5); }
  void repeatedLine() { mLogger->info("buffer underrun"); }

  std::shared_ptr<spdlog::logger> mLogger;
};

// The engine log's "default" logger.
struct EngineLog
{
  explicit EngineLog(spdlog::level::level_enum level)
  {
    setupQuietDefault(level);
    mTime = currentLogTime();
  }
  void disabledLine()
  {
    auto line = getLogger(LogLevel::debug, "media", mTime);
    if (line.isEnabled())
      line << "never " << 42;
    benchmark::DoNotOptimize(line);
  }
  void enabledLine(long long counter)
  {
    auto line = getLogger(LogLevel::info, "media", currentLogTime());
    line << "loaded sample " << counter << " at " << 44100.5 << " Hz";
  }
  void repeatedLine() { getLogger(LogLevel::info, "media", mTime) << "buffer underrun"; }

  LogTime mTime{};
};

// A line below the logger's level.
template <typename Log>
void BM_DisabledLine(benchmark::State& state)
{
  Log log(spdlog::level::info);
  for (auto _ : state)
    log.disabledLine();
}

// A line written, with a number that changes each time.
template <typename Log>
void BM_EnabledLine(benchmark::State& state)
{
  Log log(spdlog::level::trace);
  long long counter = 0;
  for (auto _ : state)
    log.enabledLine(++counter);
}

// A run of one text costs a comparison per line once it is folded.
template <typename Log>
void BM_RepeatedLine(benchmark::State& state)
{
  Log log(spdlog::level::trace);
  for (auto _ : state)
    log.repeatedLine();
}
} // namespace

BENCHMARK_TEMPLATE(BM_DisabledLine, Spdlog);
BENCHMARK_TEMPLATE(BM_DisabledLine, EngineLog);
BENCHMARK_TEMPLATE(BM_EnabledLine, Spdlog);
BENCHMARK_TEMPLATE(BM_EnabledLine, EngineLog);
BENCHMARK_TEMPLATE(BM_RepeatedLine, Spdlog);
BENCHMARK_TEMPLATE(BM_RepeatedLine, EngineLog);
