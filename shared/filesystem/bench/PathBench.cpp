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
void iterateElements(benchmark::State& state)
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
void decompose(benchmark::State& state)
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
void compareSiblings(benchmark::State& state)
{
  const Path left("/Users/me/Music/Library/Track Presets/Drums/Kit 808.json");
  const Path right("/Users/me/Music/Library/Track Presets/Drums/Kit 909.json");
  for (auto _ : state)
    benchmark::DoNotOptimize(left.compare(right));
}

template <typename Path>
void normalise(benchmark::State& state)
{
  const std::vector<Path> paths(std::begin(kTexts), std::end(kTexts));
  for (auto _ : state)
  {
    for (const Path& p : paths)
      benchmark::DoNotOptimize(p.lexically_normal());
  }
}

template <typename Path>
void relativeToLibrary(benchmark::State& state)
{
  const Path target("/Users/me/Music/Library/Track Presets/Drums/Kit 808.json");
  const Path base("/Users/me/Music/Library");
  for (auto _ : state)
    benchmark::DoNotOptimize(target.lexically_relative(base));
}

template <typename Path>
void join(benchmark::State& state)
{
  const Path folder("/Users/me/Music/Library");
  const Path name("Track Presets");
  for (auto _ : state)
    benchmark::DoNotOptimize(folder / name);
}

using Ours = vantrel::filesystem::path;
using Boost = boost::filesystem::path;

} // namespace

BENCHMARK_TEMPLATE(iterateElements, Boost);
BENCHMARK_TEMPLATE(iterateElements, Ours);
BENCHMARK_TEMPLATE(decompose, Boost);
BENCHMARK_TEMPLATE(decompose, Ours);
BENCHMARK_TEMPLATE(compareSiblings, Boost);
BENCHMARK_TEMPLATE(compareSiblings, Ours);
BENCHMARK_TEMPLATE(normalise, Boost);
BENCHMARK_TEMPLATE(normalise, Ours);
BENCHMARK_TEMPLATE(relativeToLibrary, Boost);
BENCHMARK_TEMPLATE(relativeToLibrary, Ours);
BENCHMARK_TEMPLATE(join, Boost);
BENCHMARK_TEMPLATE(join, Ours);
