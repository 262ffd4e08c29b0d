#include "detail/BigEndian.h"
#include "detail/RandomDevice.h"
#include "flip/detail/KeyFloat.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace
{

using flip::KeyFloat;

constexpr size_t kKeys = 100000;

enum Place
{
  atEnd = 0,
  atFront = 1,
  atRandom = 2,
};

void report(benchmark::State& state, size_t totalBytes, size_t longest)
{
  state.counters["key_bytes"] = static_cast<double>(totalBytes);
  state.counters["bytes_per_key"] = static_cast<double>(totalBytes) / kKeys;
  state.counters["longest_key"] = static_cast<double>(longest);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kKeys));
}

// 100,000 keys made one after another, each next to the one made before (at
// the end or at the front) or between two neighbours found by a random probe.
template <class Generate>
void appendKeys(benchmark::State& state, Generate generate)
{
  const auto place = static_cast<Place>(state.range(0));
  size_t totalBytes = 0;
  size_t longest = 0;
  for (auto _ : state)
  {
    flip::RandomDevice::use().reseed(1);
    std::mt19937 probes(2);
    totalBytes = 0;
    longest = 0;
    std::set<KeyFloat> keys;
    KeyFloat last = KeyFloat::zero;
    KeyFloat first = KeyFloat::one;
    for (size_t i = 0; i < kKeys; ++i)
    {
      KeyFloat key;
      auto hint = keys.end();
      if (place == atEnd)
      {
        key = generate(last, KeyFloat::one);
        last = key;
      }
      else if (place == atFront)
      {
        key = generate(KeyFloat::zero, first);
        first = key;
        hint = keys.begin();
      }
      else
      {
        std::vector<uint8_t> probe(8);
        flip::detail::store_big_endian(probe.data(), static_cast<uint64_t>(probes()) << 31);
        probe[0] &= 0x7F;
        hint = keys.lower_bound(KeyFloat(probe));
        const KeyFloat& right = hint == keys.end() ? KeyFloat::one : *hint;
        const KeyFloat& left = hint == keys.begin() ? KeyFloat::zero : *std::prev(hint);
        key = generate(left, right);
      }
      const size_t size = key.get().size();
      totalBytes += size;
      longest = std::max(longest, size);
      keys.insert(hint, std::move(key));
    }
    benchmark::DoNotOptimize(keys.size());
  }
  report(state, totalBytes, longest);
}

void BM_KeyFloatGenerate(benchmark::State& state)
{
  appendKeys(state, [](const KeyFloat& left, const KeyFloat& right) { return KeyFloat::generate(left, right); });
}
BENCHMARK(BM_KeyFloatGenerate)->Arg(atEnd)->Arg(atFront)->Arg(atRandom)->Unit(benchmark::kMillisecond);

void BM_KeyFloatGenerateDeterministic(benchmark::State& state)
{
  appendKeys(state,
             [](const KeyFloat& left, const KeyFloat& right) { return KeyFloat::generate_deterministic(left, right); });
}
// Appended at either end, deterministic keys grow by a byte each (100,000 of
// them would hold 5 GB), so only random places are measured.
BENCHMARK(BM_KeyFloatGenerateDeterministic)->Arg(atRandom)->Unit(benchmark::kMillisecond);

// Baseline: the same ordered set filled with plain 8-byte counters, the
// keys a single-writer document could use if it could renumber.
void BM_BaselineCounterKeys(benchmark::State& state)
{
  const auto place = static_cast<Place>(state.range(0));
  for (auto _ : state)
  {
    std::mt19937 probes(2);
    std::set<std::vector<uint8_t>> keys;
    for (size_t i = 0; i < kKeys; ++i)
    {
      std::vector<uint8_t> key(8);
      const uint64_t value = place == atEnd ? i : place == atFront ? kKeys - i : static_cast<uint64_t>(probes()) << 31;
      flip::detail::store_big_endian(key.data(), value);
      keys.insert(place == atFront ? keys.begin() : keys.end(), std::move(key));
    }
    benchmark::DoNotOptimize(keys.size());
  }
  report(state, kKeys * 8, 8);
}
BENCHMARK(BM_BaselineCounterKeys)->Arg(atEnd)->Arg(atFront)->Arg(atRandom)->Unit(benchmark::kMillisecond);

} // namespace
