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

struct KeySizes
{
  size_t total = 0;
  size_t longest = 0;
};

// 100,000 keys made one after another, each next to the one made before (at
// the end or at the front) or between two neighbours found by a random probe.
template <class Generate>
KeySizes appendKeys(Place place, Generate generate)
{
  flip::RandomDevice::use().reseed(1);
  std::mt19937 probes(2);
  KeySizes sizes;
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
    sizes.total += size;
    sizes.longest = std::max(sizes.longest, size);
    keys.insert(hint, std::move(key));
  }
  benchmark::DoNotOptimize(keys.size());
  return sizes;
}

// Baseline: the same ordered set filled with plain 8-byte counters, the keys a
// single-writer document could use if it could renumber.
struct CounterKeys
{
  static KeySizes append(Place place)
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
    return {kKeys * 8, 8};
  }
};

// Keys from `KeyFloat::generate`.
struct GeneratedKeys
{
  static KeySizes append(Place place)
  {
    return appendKeys(place,
                      [](const KeyFloat& left, const KeyFloat& right) { return KeyFloat::generate(left, right); });
  }
};

// Keys from `KeyFloat::generate_deterministic`.
struct DeterministicKeys
{
  static KeySizes append(Place place)
  {
    return appendKeys(place, [](const KeyFloat& left, const KeyFloat& right)
                      { return KeyFloat::generate_deterministic(left, right); });
  }
};

template <typename Subject>
void BM_AppendKeys(benchmark::State& state)
{
  const auto place = static_cast<Place>(state.range(0));
  KeySizes sizes;
  for (auto _ : state)
    sizes = Subject::append(place);
  state.counters["key_bytes"] = static_cast<double>(sizes.total);
  state.counters["bytes_per_key"] = static_cast<double>(sizes.total) / kKeys;
  state.counters["longest_key"] = static_cast<double>(sizes.longest);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kKeys));
}

} // namespace

BENCHMARK_TEMPLATE(BM_AppendKeys, CounterKeys)->Arg(atEnd)->Arg(atFront)->Arg(atRandom)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AppendKeys, GeneratedKeys)
    ->Arg(atEnd)
    ->Arg(atFront)
    ->Arg(atRandom)
    ->Unit(benchmark::kMillisecond);
// Appended at either end, deterministic keys grow by a byte each (100,000 of
// them would hold 5 GB), so only random places are measured.
BENCHMARK_TEMPLATE(BM_AppendKeys, DeterministicKeys)->Arg(atRandom)->Unit(benchmark::kMillisecond);
