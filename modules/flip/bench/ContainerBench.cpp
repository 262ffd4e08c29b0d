// Arrays filled with 100,000 elements at the end, at the front and at random
// places, against the same number of elements pushed to a std::vector; and
// lookup in a map of 100,000 entries against a std::map of strings.

#include "ContainerModel.h"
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

// Baseline: the items pushed to a std::vector (the place does not matter).
struct VectorPushBack
{
  explicit VectorPushBack(benchmark::State&) {}
  void fill(benchmark::State& state)
  {
    std::vector<std::unique_ptr<Item>> items;
    for (int64_t i = 0; i < kElements; ++i)
      items.push_back(std::make_unique<Item>(i));
    benchmark::DoNotOptimize(items.data());
    state.PauseTiming();
    items.clear();
    state.ResumeTiming();
  }
  void report(benchmark::State&) const {}
};

// The items made in a document's array, at the place the argument names.
struct ArrayInsert
{
  explicit ArrayInsert(benchmark::State& state) : mPlace(static_cast<Place>(state.range(0))) {}
  void fill(benchmark::State& state)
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
      if (mPlace == atFront)
        position = list.begin();
      else if (mPlace == atRandom && i > 0)
        position = positions[std::uniform_int_distribution<size_t>(0, positions.size() - 1)(random)];
      positions.push_back(list.emplace(position, i));
    }
    state.PauseTiming();
    mKeyBytes = 0;
    for (auto it = list.begin(); it != list.end(); ++it)
      mKeyBytes += it.key().get().size();
    document.reset();
    state.ResumeTiming();
  }
  void report(benchmark::State& state) const
  {
    state.counters["key_bytes"] = static_cast<double>(mKeyBytes);
    state.counters["bytes_per_key"] = static_cast<double>(mKeyBytes) / kElements;
  }

  Place mPlace;
  size_t mKeyBytes = 0;
};

// 100,000 elements made one after another.
template <typename Subject>
void BM_Fill100000(benchmark::State& state)
{
  Subject subject(state);
  for (auto _ : state)
    subject.fill(state);
  subject.report(state);
  state.SetItemsProcessed(state.iterations() * kElements);
}

// Baseline: a std::map of the keys' texts.
struct StdMap
{
  StdMap()
  {
    for (int64_t i = 0; i < kElements; ++i)
      mMap.emplace(std::to_string(i * 7919), i);
  }
  int64_t find(int64_t i) const { return mMap.find(std::to_string(i * 7919))->second; }

  std::map<std::string, int64_t> mMap;
};

// A committed document's map, looked up by key.
struct FlipMap
{
  FlipMap()
  {
    for (int64_t i = 0; i < kElements; ++i)
      mIndex.emplace(flip::KeyBlob(std::to_string(i * 7919)), i);
    mDocument.commit();
  }
  int64_t find(int64_t i) const
  {
    return mIndex.impl_get_key_state_ref(flip::KeyBlob(std::to_string(i * 7919))).primary.ref.count();
  }

  flip::Document mDocument{shelfModel(), 1, 1, 1};
  flip::Map<Item>& mIndex = mDocument.root<Shelf>().mIndex;
};

// Lookup of random keys in a map of 100,000 entries.
template <typename Subject>
void BM_Lookup(benchmark::State& state)
{
  const Subject subject;
  std::mt19937 random(3);
  int64_t sum = 0;
  for (auto _ : state)
  {
    const int64_t i = std::uniform_int_distribution<int64_t>(0, kElements - 1)(random);
    sum += subject.find(i);
  }
  benchmark::DoNotOptimize(sum);
}

} // namespace

BENCHMARK_TEMPLATE(BM_Fill100000, VectorPushBack)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Fill100000, ArrayInsert)->Arg(atEnd)->Arg(atFront)->Arg(atRandom)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Lookup, StdMap);
BENCHMARK_TEMPLATE(BM_Lookup, FlipMap);
