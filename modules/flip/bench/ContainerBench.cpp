// Arrays filled with 100,000 elements at the end, at the front and at random
// places, against the same number of elements pushed to a std::vector; and
// lookup in a map of 100,000 entries against a std::map of strings.

#include "../tests/ContainerModel.h"
#include "detail/RandomDevice.h"
#include "flip/Document.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;

constexpr int64_t kElements = 100000;

enum Place
{
  atEnd = 0,
  atFront = 1,
  atRandom = 2,
};

void BM_VectorOfItemsBaseline(benchmark::State& state)
{
  for (auto _ : state)
  {
    std::vector<std::unique_ptr<Item>> items;
    for (int64_t i = 0; i < kElements; ++i)
      items.push_back(std::make_unique<Item>(i));
    benchmark::DoNotOptimize(items.data());
    state.PauseTiming();
    items.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_VectorOfItemsBaseline)->Unit(benchmark::kMillisecond);

void BM_ArrayInsert(benchmark::State& state)
{
  const auto place = static_cast<Place>(state.range(0));
  size_t keyBytes = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    flip::RandomDevice::use().reseed(1);
    std::mt19937 random(2);
    auto document = std::make_unique<flip::Document>(shelfModel(), 1, 1, 1);
    auto& list = document->root<Shelf>().mList;
    // Entries stay where they are, so earlier positions remain valid.
    std::vector<flip::Array<Item>::iterator> positions;
    positions.reserve(kElements);
    state.ResumeTiming();
    for (int64_t i = 0; i < kElements; ++i)
    {
      auto position = list.end();
      if (place == atFront)
        position = list.begin();
      else if (place == atRandom && i > 0)
        position = positions[std::uniform_int_distribution<size_t>(0, positions.size() - 1)(random)];
      positions.push_back(list.emplace(position, i));
    }
    state.PauseTiming();
    keyBytes = 0;
    for (auto it = list.begin(); it != list.end(); ++it)
      keyBytes += it.key().get().size();
    document.reset();
    state.ResumeTiming();
  }
  state.counters["key_bytes"] = static_cast<double>(keyBytes);
  state.counters["bytes_per_key"] = static_cast<double>(keyBytes) / kElements;
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_ArrayInsert)->Arg(atEnd)->Arg(atFront)->Arg(atRandom)->Unit(benchmark::kMillisecond);

void BM_StdMapLookupBaseline(benchmark::State& state)
{
  std::map<std::string, int64_t> map;
  for (int64_t i = 0; i < kElements; ++i)
    map.emplace(std::to_string(i * 7919), i);
  std::mt19937 random(3);
  int64_t sum = 0;
  for (auto _ : state)
  {
    const int64_t i = std::uniform_int_distribution<int64_t>(0, kElements - 1)(random);
    sum += map.find(std::to_string(i * 7919))->second;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StdMapLookupBaseline);

void BM_MapLookup(benchmark::State& state)
{
  flip::Document document(shelfModel(), 1, 1, 1);
  auto& index = document.root<Shelf>().mIndex;
  for (int64_t i = 0; i < kElements; ++i)
    index.emplace(flip::KeyBlob(std::to_string(i * 7919)), i);
  document.commit();
  std::mt19937 random(3);
  int64_t sum = 0;
  for (auto _ : state)
  {
    const int64_t i = std::uniform_int_distribution<int64_t>(0, kElements - 1)(random);
    sum += index.impl_get_key_state_ref(flip::KeyBlob(std::to_string(i * 7919))).primary.ref.count();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_MapLookup);

} // namespace
