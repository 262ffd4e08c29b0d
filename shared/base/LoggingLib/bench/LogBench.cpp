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

void BM_DisabledLine(benchmark::State& state)
{
  setupQuietDefault(spdlog::level::info);
  const auto time = currentLogTime();
  for (auto _ : state)
  {
    auto line = getLogger(LogLevel::debug, "media", time);
    if (line.isEnabled())
      line << "never " << 42;
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_DisabledLine);

void BM_DisabledLineBaselineSpdlog(benchmark::State& state)
{
  const auto logger = directLogger(spdlog::level::info);
  for (auto _ : state)
  {
    logger->debug("never {}", 42);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisabledLineBaselineSpdlog);

void BM_EnabledLine(benchmark::State& state)
{
  setupQuietDefault(spdlog::level::trace);
  long long counter = 0;
  for (auto _ : state)
  {
    auto line = getLogger(LogLevel::info, "media", currentLogTime());
    line << "loaded sample " << ++counter << " at " << 44100.5 << " Hz";
  }
}
BENCHMARK(BM_EnabledLine);

void BM_EnabledLineBaselineSpdlog(benchmark::State& state)
{
  const auto logger = directLogger(spdlog::level::trace);
  long long counter = 0;
  for (auto _ : state)
    logger->info("loaded sample {} at {} Hz", ++counter, 44100.5);
}
BENCHMARK(BM_EnabledLineBaselineSpdlog);

// A run of one text costs a comparison per line once it is folded.
void BM_RepeatedLine(benchmark::State& state)
{
  setupQuietDefault(spdlog::level::trace);
  const auto time = currentLogTime();
  for (auto _ : state)
    getLogger(LogLevel::info, "media", time) << "buffer underrun";
}
BENCHMARK(BM_RepeatedLine);

void BM_RepeatedLineBaselineSpdlog(benchmark::State& state)
{
  const auto logger = directLogger(spdlog::level::trace);
  for (auto _ : state)
    logger->info("buffer underrun");
}
BENCHMARK(BM_RepeatedLineBaselineSpdlog);
} // namespace
