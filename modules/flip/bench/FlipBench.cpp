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

// Writing numbers through the stream against a plain byte-swap and copy.
void BM_StreamBinOutUint64(benchmark::State& state)
{
  std::vector<uint8_t> bytes;
  bytes.reserve(kCount * 8);
  for (auto _ : state)
  {
    bytes.clear();
    flip::StreamBinOut out(bytes);
    for (uint64_t i = 0; i < kCount; ++i)
      out << i * 0x9e3779b97f4a7c15ULL;
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StreamBinOutUint64);

void BM_BaselineByteSwapCopyUint64(benchmark::State& state)
{
  std::vector<uint8_t> bytes;
  bytes.reserve(kCount * 8);
  for (auto _ : state)
  {
    bytes.clear();
    for (uint64_t i = 0; i < kCount; ++i)
    {
      const uint64_t raw = htobe64(i * 0x9e3779b97f4a7c15ULL);
      const auto* p = reinterpret_cast<const uint8_t*>(&raw);
      bytes.insert(bytes.end(), p, p + 8);
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineByteSwapCopyUint64);

std::vector<uint8_t> encoded()
{
  std::vector<uint8_t> bytes;
  flip::StreamBinOut out(bytes);
  for (uint64_t i = 0; i < kCount; ++i)
    out << i;
  return bytes;
}

// Checked reading against an unchecked copy and byte swap.
void BM_StreamBinInUint64(benchmark::State& state)
{
  const auto bytes = encoded();
  for (auto _ : state)
  {
    flip::StreamBinIn in(bytes);
    uint64_t sum = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
      uint64_t value;
      in >> value;
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StreamBinInUint64);

void BM_BaselineCopyByteSwapUint64(benchmark::State& state)
{
  const auto bytes = encoded();
  for (auto _ : state)
  {
    uint64_t sum = 0;
    for (size_t i = 0; i < kCount; ++i)
    {
      uint64_t raw;
      std::memcpy(&raw, bytes.data() + i * 8, 8);
      sum += be64toh(raw);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineCopyByteSwapUint64);

// Lookup by Ref (hash by user and actor, then binary search) against an
// ordered map keyed by the whole Ref.
void BM_RefAllocatorGet(benchmark::State& state)
{
  flip::RefAllocator allocator(1, 1);
  std::vector<flip::Int> values(kCount);
  std::vector<flip::Ref> refs;
  for (auto& value : values)
  {
    refs.push_back(allocator.allocate());
    allocator.bind(value, refs.back());
  }
  for (auto _ : state)
  {
    for (const auto& ref : refs)
      benchmark::DoNotOptimize(allocator.get(ref));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RefAllocatorGet);

void BM_BaselineOrderedMapGet(benchmark::State& state)
{
  std::vector<flip::Int> values(kCount);
  std::map<flip::Ref, flip::Type*> map;
  std::vector<flip::Ref> refs;
  for (size_t i = 0; i < kCount; ++i)
  {
    refs.push_back(flip::Ref::make(1, 1, 1 + i * 1024));
    map.emplace(refs.back(), &values[i]);
  }
  for (auto _ : state)
  {
    for (const auto& ref : refs)
      benchmark::DoNotOptimize(map.find(ref)->second);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineOrderedMapGet);

} // namespace
