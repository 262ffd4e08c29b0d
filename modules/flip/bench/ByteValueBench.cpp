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

// Baseline: the string's bytes decoded on every read.
struct DecodeEachRead
{
  std::size_t read() const { return flip::String::make_str(mBytes.value()).size(); }

  const flip::String mText{kText};
  const flip::Blob& mBytes = mText;
};

// The string read through its decoded cache.
struct CachedString
{
  std::size_t read() const { return mText.value().size(); }

  const flip::String mText{kText};
};

template <typename Subject>
void BM_StringRead(benchmark::State& state)
{
  const Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.read());
}

// Baseline: a changed blob's bytes compared with the old ones on every call.
struct CompareBytes
{
  CompareBytes() { mBefore.back() = 2; }
  bool changed()
  {
    benchmark::DoNotOptimize(mValue.data());
    return mValue != mBefore;
  }

  const std::vector<uint8_t> mValue = std::vector<uint8_t>(4096, 1);
  std::vector<uint8_t> mBefore = std::vector<uint8_t>(4096, 1);
};

// The changed blob's cached answer.
struct CachedChange
{
  bool changed() { return mBlob.changed(); }

  flip::Blob mBlob{std::vector<uint8_t>(4096, 1)};
};

template <typename Subject>
void BM_BlobChanged(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.changed());
}

// Baseline: the list copied, edited and assigned back.
struct AssignEditedList
{
  static void edit(flip::Vector<uint64_t>& numbers, uint64_t i)
  {
    std::vector<uint64_t> list = numbers.value();
    list[i % 1000] = i;
    numbers = list;
  }
};

// The one record replaced in place.
struct ReplaceOneRecord
{
  static void edit(flip::Vector<uint64_t>& numbers, uint64_t i)
  {
    const uint64_t value = i;
    const auto& list = numbers.value();
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(i % 1000);
    numbers.replace(at, at + 1, &value, &value + 1);
  }
};

// One record of a list of 1,000 changed.
template <typename Subject>
void BM_VectorEditOneRecord(benchmark::State& state)
{
  flip::Vector<uint64_t> numbers(std::vector<uint64_t>(1000, 7));
  uint64_t i = 0;
  for (auto _ : state)
  {
    Subject::edit(numbers, ++i);
    benchmark::DoNotOptimize(numbers.value().data());
  }
}

} // namespace

BENCHMARK_TEMPLATE(BM_StringRead, DecodeEachRead);
BENCHMARK_TEMPLATE(BM_StringRead, CachedString);
BENCHMARK_TEMPLATE(BM_BlobChanged, CompareBytes);
BENCHMARK_TEMPLATE(BM_BlobChanged, CachedChange);
BENCHMARK_TEMPLATE(BM_VectorEditOneRecord, AssignEditedList);
BENCHMARK_TEMPLATE(BM_VectorEditOneRecord, ReplaceOneRecord);
