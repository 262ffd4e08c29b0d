#include "flip/Blob.h"
#include "flip/Vector.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

const std::string kText(4096, 'x');

// Reading a string through its decoded cache against decoding its bytes on every read.
void BM_StringReadCached(benchmark::State& state)
{
  const flip::String text(kText);
  for (auto _ : state)
    benchmark::DoNotOptimize(text.value().size());
}
BENCHMARK(BM_StringReadCached);

void BM_BaselineStringDecodeEachRead(benchmark::State& state)
{
  const flip::String text(kText);
  const flip::Blob& bytes = text;
  for (auto _ : state)
    benchmark::DoNotOptimize(flip::String::make_str(bytes.value()).size());
}
BENCHMARK(BM_BaselineStringDecodeEachRead);

// The cached change answer of a changed blob against comparing its bytes on every call.
void BM_BlobChangedCached(benchmark::State& state)
{
  flip::Blob blob(std::vector<uint8_t>(4096, 1));
  for (auto _ : state)
    benchmark::DoNotOptimize(blob.changed());
}
BENCHMARK(BM_BlobChangedCached);

void BM_BaselineBlobCompareBytes(benchmark::State& state)
{
  const std::vector<uint8_t> value(4096, 1);
  std::vector<uint8_t> before(4096, 1);
  before.back() = 2;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(value.data());
    benchmark::DoNotOptimize(value != before);
  }
}
BENCHMARK(BM_BaselineBlobCompareBytes);

// One record replaced in a list of 1,000 through `replace` against assigning the edited list.
void BM_VectorReplaceOneRecord(benchmark::State& state)
{
  flip::Vector<uint64_t> numbers(std::vector<uint64_t>(1000, 7));
  uint64_t i = 0;
  for (auto _ : state)
  {
    const uint64_t value = ++i;
    const auto& list = numbers.value();
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(i % 1000);
    numbers.replace(at, at + 1, &value, &value + 1);
    benchmark::DoNotOptimize(numbers.value().data());
  }
}
BENCHMARK(BM_VectorReplaceOneRecord);

void BM_BaselineVectorAssignEditedList(benchmark::State& state)
{
  flip::Vector<uint64_t> numbers(std::vector<uint64_t>(1000, 7));
  uint64_t i = 0;
  for (auto _ : state)
  {
    std::vector<uint64_t> list = numbers.value();
    ++i;
    list[i % 1000] = i;
    numbers = list;
    benchmark::DoNotOptimize(numbers.value().data());
  }
}
BENCHMARK(BM_BaselineVectorAssignEditedList);

} // namespace
