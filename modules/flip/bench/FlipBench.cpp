#include "flip/Int.h"
#include "flip/Ref.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/RefAllocator.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <endian.h>
#include <map>
#include <vector>

namespace
{

constexpr size_t kCount = 4096;

// Baseline: each number byte-swapped and its bytes appended.
struct ByteSwapCopy
{
  static void write(std::vector<uint8_t>& bytes)
  {
    for (uint64_t i = 0; i < kCount; ++i)
    {
      const uint64_t raw = htobe64(i * 0x9e3779b97f4a7c15ULL);
      const auto* p = reinterpret_cast<const uint8_t*>(&raw);
      bytes.insert(bytes.end(), p, p + 8);
    }
  }
};

// The numbers written through the binary output stream.
struct StreamBinOut
{
  static void write(std::vector<uint8_t>& bytes)
  {
    flip::StreamBinOut out(bytes);
    for (uint64_t i = 0; i < kCount; ++i)
      out << i * 0x9e3779b97f4a7c15ULL;
  }
};

template <typename Subject>
void BM_WriteUint64(benchmark::State& state)
{
  std::vector<uint8_t> bytes;
  bytes.reserve(kCount * 8);
  for (auto _ : state)
  {
    bytes.clear();
    Subject::write(bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

std::vector<uint8_t> encoded()
{
  std::vector<uint8_t> bytes;
  flip::StreamBinOut out(bytes);
  for (uint64_t i = 0; i < kCount; ++i)
    out << i;
  return bytes;
}

// Baseline: an unchecked copy and byte swap of each number.
struct CopyByteSwap
{
  static uint64_t sum(const std::vector<uint8_t>& bytes)
  {
    uint64_t sum = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
      uint64_t raw;
      std::memcpy(&raw, bytes.data() + i * 8, 8);
      sum += be64toh(raw);
    }
    return sum;
  }
};

// The numbers read through the checked binary input stream.
struct StreamBinIn
{
  static uint64_t sum(const std::vector<uint8_t>& bytes)
  {
    flip::StreamBinIn in(bytes);
    uint64_t sum = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
      uint64_t value;
      in >> value;
      sum += value;
    }
    return sum;
  }
};

template <typename Subject>
void BM_ReadUint64(benchmark::State& state)
{
  const auto bytes = encoded();
  for (auto _ : state)
    benchmark::DoNotOptimize(Subject::sum(bytes));
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Baseline: an ordered map keyed by the whole Ref.
struct OrderedMap
{
  OrderedMap()
  {
    for (size_t i = 0; i < kCount; ++i)
    {
      mRefs.push_back(flip::Ref::make(1, 1, 1 + i * 1024));
      mMap.emplace(mRefs.back(), &mValues[i]);
    }
  }
  flip::Type* get(const flip::Ref& ref) const { return mMap.find(ref)->second; }

  std::vector<flip::Int> mValues = std::vector<flip::Int>(kCount);
  std::map<flip::Ref, flip::Type*> mMap;
  std::vector<flip::Ref> mRefs;
};

// The allocator's lookup: hash by user and actor, then binary search.
struct RefAllocator
{
  RefAllocator()
  {
    for (auto& value : mValues)
    {
      mRefs.push_back(mAllocator.allocate());
      mAllocator.bind(value, mRefs.back());
    }
  }
  flip::Type* get(const flip::Ref& ref) const { return mAllocator.get(ref); }

  flip::RefAllocator mAllocator{1, 1};
  std::vector<flip::Int> mValues = std::vector<flip::Int>(kCount);
  std::vector<flip::Ref> mRefs;
};

template <typename Subject>
void BM_GetByRef(benchmark::State& state)
{
  const Subject subject;
  for (auto _ : state)
  {
    for (const auto& ref : subject.mRefs)
      benchmark::DoNotOptimize(subject.get(ref));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

} // namespace

BENCHMARK_TEMPLATE(BM_WriteUint64, ByteSwapCopy);
BENCHMARK_TEMPLATE(BM_WriteUint64, StreamBinOut);
BENCHMARK_TEMPLATE(BM_ReadUint64, CopyByteSwap);
BENCHMARK_TEMPLATE(BM_ReadUint64, StreamBinIn);
BENCHMARK_TEMPLATE(BM_GetByRef, OrderedMap);
BENCHMARK_TEMPLATE(BM_GetByRef, RefAllocator);
