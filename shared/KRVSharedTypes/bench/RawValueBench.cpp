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
struct HashTable
{
  HashTable()
  {
    for (std::size_t i = 0; i < RawValues<DeviceIdentifier>::texts.size(); ++i)
      mTable.insert(RawValues<DeviceIdentifier>::texts[i].toString(), static_cast<DeviceIdentifier>(i));
  }
  std::optional<DeviceIdentifier> find(const QString& id) const
  {
    const auto found = mTable.constFind(id);
    return found == mTable.constEnd() ? std::nullopt : std::optional(*found);
  }

  QHash<QString, DeviceIdentifier> mTable;
};

// The raw-value lookup of the device identifier.
struct FromRawValue
{
  static std::optional<DeviceIdentifier> find(const QString& id) { return fromRawValue<DeviceIdentifier>(id); }
};

template <typename Subject>
void BM_DeviceIdLookup(benchmark::State& state)
{
  const Subject subject;
  const QStringList ids = deviceIds();
  for (auto _ : state)
  {
    for (const QString& id : ids)
      benchmark::DoNotOptimize(subject.find(id));
  }
}
} // namespace

BENCHMARK_TEMPLATE(BM_DeviceIdLookup, HashTable);
BENCHMARK_TEMPLATE(BM_DeviceIdLookup, FromRawValue);
