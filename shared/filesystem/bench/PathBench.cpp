// Path operations against boost.filesystem's version-3 path, which follows the
// same rules, as the baseline.

#include "vantrel/filesystem/LexicalPathUtils.h"
#include "vantrel/filesystem/Path.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

namespace
{

const char* const kTexts[] = {"/Users/me/Music/Library/Track Presets/Drums/Kit 808.json",
                              "//<vfs>/coreLibrary/Samples/Kicks/k.wav", "Samples/a b/../c/./d.wav",
                              "/a/b/c/d/e/f/g/h/"};

template <typename Path>
void BM_IterateElements(benchmark::State& state)
{
  const std::vector<Path> paths(std::begin(kTexts), std::end(kTexts));
  for (auto _ : state)
  {
    for (const Path& p : paths)
    {
      std::size_t bytes = 0;
      for (const Path& element : p)
        bytes += element.string().size();
      benchmark::DoNotOptimize(bytes);
    }
  }
}

template <typename Path>
void BM_Decompose(benchmark::State& state)
{
  const std::vector<Path> paths(std::begin(kTexts), std::end(kTexts));
  for (auto _ : state)
  {
    for (const Path& p : paths)
    {
      benchmark::DoNotOptimize(p.parent_path());
      benchmark::DoNotOptimize(p.filename());
      benchmark::DoNotOptimize(p.extension());
    }
  }
}

template <typename Path>
void BM_CompareSiblings(benchmark::State& state)
{
  const Path left("/Users/me/Music/Library/Track Presets/Drums/Kit 808.json");
  const Path right("/Users/me/Music/Library/Track Presets/Drums/Kit 909.json");
  for (auto _ : state)
    benchmark::DoNotOptimize(left.compare(right));
}

template <typename Path>
void BM_Normalise(benchmark::State& state)
{
  const std::vector<Path> paths(std::begin(kTexts), std::end(kTexts));
  for (auto _ : state)
  {
    for (const Path& p : paths)
      benchmark::DoNotOptimize(p.lexically_normal());
  }
}

template <typename Path>
void BM_RelativeToLibrary(benchmark::State& state)
{
  const Path target("/Users/me/Music/Library/Track Presets/Drums/Kit 808.json");
  const Path base("/Users/me/Music/Library");
  for (auto _ : state)
    benchmark::DoNotOptimize(target.lexically_relative(base));
}

template <typename Path>
void BM_Join(benchmark::State& state)
{
  const Path folder("/Users/me/Music/Library");
  const Path name("Track Presets");
  for (auto _ : state)
    benchmark::DoNotOptimize(folder / name);
}

// Baseline: boost.filesystem's version-3 path.
using BoostPath = boost::filesystem::path;
// The library's own path.
using VantrelPath = vantrel::filesystem::path;

} // namespace

BENCHMARK_TEMPLATE(BM_IterateElements, BoostPath);
BENCHMARK_TEMPLATE(BM_IterateElements, VantrelPath);
BENCHMARK_TEMPLATE(BM_Decompose, BoostPath);
BENCHMARK_TEMPLATE(BM_Decompose, VantrelPath);
BENCHMARK_TEMPLATE(BM_CompareSiblings, BoostPath);
BENCHMARK_TEMPLATE(BM_CompareSiblings, VantrelPath);
BENCHMARK_TEMPLATE(BM_Normalise, BoostPath);
BENCHMARK_TEMPLATE(BM_Normalise, VantrelPath);
BENCHMARK_TEMPLATE(BM_RelativeToLibrary, BoostPath);
BENCHMARK_TEMPLATE(BM_RelativeToLibrary, VantrelPath);
BENCHMARK_TEMPLATE(BM_Join, BoostPath);
BENCHMARK_TEMPLATE(BM_Join, VantrelPath);
