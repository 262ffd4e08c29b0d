#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/device_definitions/DeviceKitConverters.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace vantrel::device_definitions;

namespace
{

struct Pair
{
  std::string classId;
  std::string parameterId;
  std::string joined; // the baseline's key
};

// Every (class, parameter) pair of the table.
const std::vector<Pair>& pairs()
{
  static const std::vector<Pair> all = [] {
    std::vector<Pair> list;
    for (const std::string& classId : deviceClassIds())
      for (const ParameterInfo& parameter : deviceDefinitionFor(classId).parameterDefinitions)
        list.push_back({classId, parameter.id(), classId + '\x1f' + parameter.id()});
    return list;
  }();
  return all;
}

// Baseline: one flat map keyed by the joined ids.
void BM_LookupFlatMapBaseline(benchmark::State& state)
{
  std::unordered_map<std::string, const ParameterInfo*> flat;
  for (const Pair& pair : pairs())
    flat.emplace(pair.joined, &deviceRegistry().parameterDefinition(pair.classId, pair.parameterId));
  for (auto _ : state)
    for (const Pair& pair : pairs())
      benchmark::DoNotOptimize(flat.find(pair.joined)->second);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs().size()));
}
BENCHMARK(BM_LookupFlatMapBaseline);

void BM_LookupRegistry(benchmark::State& state)
{
  const DeviceRegistry& registry = deviceRegistry();
  for (auto _ : state)
    for (const Pair& pair : pairs())
      benchmark::DoNotOptimize(&registry.parameterDefinition(pair.classId, pair.parameterId));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs().size()));
}
BENCHMARK(BM_LookupRegistry);

constexpr int kValues = 1024;

std::vector<double> panValues()
{
  std::vector<double> values(kValues);
  for (int i = 0; i < kValues; ++i)
    values[i] = -50.0 + 100.0 * i / (kValues - 1);
  return values;
}

const ParameterInfo& pan() { return deviceRegistry().parameterDefinition("trackMixer", "pan"); }

// Baseline: the record's own converter called directly, without range checks and clamping.
void BM_PanRoundTripBareConverterBaseline(benchmark::State& state)
{
  const IValueConverter& converter = pan().valueConverter();
  const std::vector<double> values = panValues();
  for (auto _ : state)
    for (const double value : values)
      benchmark::DoNotOptimize(converter.linearToUser(converter.userToLinear(value)));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_PanRoundTripBareConverterBaseline);

void BM_PanRoundTripRecord(benchmark::State& state)
{
  const ParameterInfo& record = pan();
  const std::vector<double> values = panValues();
  for (auto _ : state)
    for (const double value : values)
      benchmark::DoNotOptimize(record.linearToUser(record.userToLinear(value)));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_PanRoundTripRecord);

} // namespace
