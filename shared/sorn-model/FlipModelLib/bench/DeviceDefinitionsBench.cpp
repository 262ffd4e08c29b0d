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
  static const std::vector<Pair> all = []
  {
    std::vector<Pair> list;
    for (const std::string& classId : deviceClassIds())
      for (const ParameterInfo& parameter : deviceDefinitionFor(classId).parameterDefinitions)
        list.push_back({classId, parameter.id(), classId + '\x1f' + parameter.id()});
    return list;
  }();
  return all;
}

// Baseline: one flat map keyed by the joined ids.
struct FlatMap
{
  FlatMap()
  {
    for (const Pair& pair : pairs())
      mFlat.emplace(pair.joined, &deviceRegistry().parameterDefinition(pair.classId, pair.parameterId));
  }
  const ParameterInfo* find(const Pair& pair) const { return mFlat.find(pair.joined)->second; }

  std::unordered_map<std::string, const ParameterInfo*> mFlat;
};

// The registry's lookup by class and parameter id.
struct Registry
{
  const ParameterInfo* find(const Pair& pair) const
  {
    return &mRegistry.parameterDefinition(pair.classId, pair.parameterId);
  }

  const DeviceRegistry& mRegistry = deviceRegistry();
};

// Every parameter of the table looked up by its ids.
template <typename Subject>
void BM_LookupParameter(benchmark::State& state)
{
  const Subject subject;
  for (auto _ : state)
    for (const Pair& pair : pairs())
      benchmark::DoNotOptimize(subject.find(pair));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs().size()));
}

constexpr int kValues = 1024;

std::vector<double> panValues()
{
  std::vector<double> values(kValues);
  for (int i = 0; i < kValues; ++i)
    values[i] = -50.0 + 100.0 * i / (kValues - 1);
  return values;
}

const ParameterInfo& pan()
{
  return deviceRegistry().parameterDefinition("trackMixer", "pan");
}

// Baseline: the record's own converter called directly, without range checks and clamping.
struct BareConverter
{
  double roundTrip(double value) const { return mConverter.linearToUser(mConverter.userToLinear(value)); }

  const IValueConverter& mConverter = pan().valueConverter();
};

// The parameter record's conversions.
struct ParameterRecord
{
  double roundTrip(double value) const { return mRecord.linearToUser(mRecord.userToLinear(value)); }

  const ParameterInfo& mRecord = pan();
};

// 1,024 pan values to the linear range and back.
template <typename Subject>
void BM_PanRoundTrip(benchmark::State& state)
{
  const Subject subject;
  const std::vector<double> values = panValues();
  for (auto _ : state)
    for (const double value : values)
      benchmark::DoNotOptimize(subject.roundTrip(value));
  state.SetItemsProcessed(state.iterations() * kValues);
}

} // namespace

BENCHMARK_TEMPLATE(BM_LookupParameter, FlatMap);
BENCHMARK_TEMPLATE(BM_LookupParameter, Registry);
BENCHMARK_TEMPLATE(BM_PanRoundTrip, BareConverter);
BENCHMARK_TEMPLATE(BM_PanRoundTrip, ParameterRecord);
