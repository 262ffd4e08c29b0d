#include "vantrel/app/DeviceIdentifier.h"

#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace vantrel::app;

namespace
{
// Device ids as the mirror receives them, with one unknown id.
QStringList deviceIds()
{
  QStringList ids;
  for (const QStringView text : RawValues<DeviceIdentifier>::texts)
    ids.append(text.toString());
  ids.append(QStringLiteral("unknownDevice"));
  return ids;
}

// Baseline: a hash table from id text to device.
void hashLookupBaseline(benchmark::State& state)
{
  QHash<QString, DeviceIdentifier> table;
  for (std::size_t i = 0; i < RawValues<DeviceIdentifier>::texts.size(); ++i)
    table.insert(RawValues<DeviceIdentifier>::texts[i].toString(), static_cast<DeviceIdentifier>(i));
  const QStringList ids = deviceIds();
  for (auto _ : state)
  {
    for (const QString& id : ids)
    {
      const auto found = table.constFind(id);
      benchmark::DoNotOptimize(found == table.constEnd() ? std::nullopt : std::optional(*found));
    }
  }
}
BENCHMARK(hashLookupBaseline);

void fromRawValueLookup(benchmark::State& state)
{
  const QStringList ids = deviceIds();
  for (auto _ : state)
  {
    for (const QString& id : ids)
      benchmark::DoNotOptimize(fromRawValue<DeviceIdentifier>(id));
  }
}
BENCHMARK(fromRawValueLookup);
} // namespace
