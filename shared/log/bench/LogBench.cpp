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
struct QueuedAppend
{
  void post()
  {
    QMetaObject::invokeMethod(
        &mContext, [this, text = QStringLiteral("\u2139\uFE0F loaded")] { mList.append(text); }, Qt::QueuedConnection);
  }
  void delivered() { mList.clear(); }

  QObject mContext;
  QList<QString> mList;
};

// A line of an unselected category: formatted for the console and posted, not printed.
struct UnselectedCategoryMessage
{
  static void post() { Log::message("loaded", LogType::projectLoad); }
  static void delivered() {}
};

template <typename Subject>
void BM_PostConsoleEntry(benchmark::State& state)
{
  Subject subject;
  int pending = 0;
  for (auto _ : state)
  {
    subject.post();
    if (++pending == kEntriesPerDelivery)
    {
      QCoreApplication::sendPostedEvents();
      subject.delivered();
      pending = 0;
    }
  }
  QCoreApplication::sendPostedEvents();
}
} // namespace

BENCHMARK_TEMPLATE(BM_PostConsoleEntry, QueuedAppend);
BENCHMARK_TEMPLATE(BM_PostConsoleEntry, UnselectedCategoryMessage);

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
