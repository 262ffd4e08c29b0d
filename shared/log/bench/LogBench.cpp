#include "vantrel/app/AppConsoleLog.h"
#include "vantrel/app/Log.h"
#include "vantrel/app/SelectedLogs.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vantrel::app;

namespace
{
// Delivers the posted console entries now and then, as the main loop would.
constexpr int kEntriesPerDelivery = 600;

// Baseline: the bare queued call that appends a text to a list on the main thread.
void queuedAppendBaseline(benchmark::State& state)
{
  QObject context;
  QList<QString> list;
  int pending = 0;
  for (auto _ : state)
  {
    QMetaObject::invokeMethod(
        &context, [&list, text = QStringLiteral("\u2139\uFE0F loaded")] { list.append(text); }, Qt::QueuedConnection);
    if (++pending == kEntriesPerDelivery)
    {
      QCoreApplication::sendPostedEvents();
      list.clear();
      pending = 0;
    }
  }
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(queuedAppendBaseline);

// A line of an unselected category: formatted for the console and posted, not printed.
void logMessageOfUnselectedCategory(benchmark::State& state)
{
  int pending = 0;
  for (auto _ : state)
  {
    Log::message("loaded", LogType::projectLoad);
    if (++pending == kEntriesPerDelivery)
    {
      QCoreApplication::sendPostedEvents();
      pending = 0;
    }
  }
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(logMessageOfUnselectedCategory);
} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir configurationFolder;
  qputenv("XDG_CONFIG_HOME", configurationFolder.path().toUtf8());
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
