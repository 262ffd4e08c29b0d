#include "KRVLogTestHelpers.h"
#include "vantrel/app/AppConsoleLog.h"

#include <QCoreApplication>
#include <thread>

using namespace vantrel::app;

namespace
{
const ConsoleEntry kPlaceholder{LogType::empty, " "};

class AppConsoleLogTest : public testing::Test
{
protected:
  void SetUp() override
  {
    deliverPostedEntries();
    AppConsoleLog::clearBuffer();
  }

  static void deliverPostedEntries() { QCoreApplication::sendPostedEvents(); }
  static QList<ConsoleEntry> buffer() { return AppConsoleLog::shared().buffer(); }
};
} // namespace

TEST_F(AppConsoleLogTest, ClearingLeavesSixHundredPlaceholders)
{
  EXPECT_EQ(AppConsoleLog::bufferSize, 600);
  EXPECT_EQ(buffer(), QList<ConsoleEntry>(600, kPlaceholder));
}

TEST_F(AppConsoleLogTest, AnEntryArrivesThroughTheEventLoopAtTheEnd)
{
  AppConsoleLog::add(LogType::generic, "first");
  EXPECT_EQ(buffer(), QList<ConsoleEntry>(600, kPlaceholder));

  deliverPostedEntries();
  const auto entries = buffer();
  ASSERT_EQ(entries.size(), 600);
  EXPECT_EQ(entries.back(), (ConsoleEntry{LogType::generic, "first"}));
  EXPECT_EQ(entries.count(kPlaceholder), 599);
}

TEST_F(AppConsoleLogTest, RealEntriesPushOutPlaceholdersThenTheOldestEntries)
{
  for (int i = 0; i < 600; ++i)
    AppConsoleLog::add(LogType::performance, QString::number(i));
  deliverPostedEntries();
  auto entries = buffer();
  ASSERT_EQ(entries.size(), 600);
  EXPECT_EQ(entries.count(kPlaceholder), 0);
  EXPECT_EQ(entries.front().text, "0");
  EXPECT_EQ(entries.back().text, "599");

  AppConsoleLog::add(LogType::performance, "600");
  deliverPostedEntries();
  entries = buffer();
  ASSERT_EQ(entries.size(), 600);
  EXPECT_EQ(entries.front().text, "1");
  EXPECT_EQ(entries.back().text, "600");

  AppConsoleLog::clearBuffer();
  EXPECT_EQ(buffer(), QList<ConsoleEntry>(600, kPlaceholder));
}

TEST_F(AppConsoleLogTest, EntriesFromOtherThreadsLandInTheOrderTheyWerePosted)
{
  std::thread worker(
      []
      {
        for (int i = 0; i < 50; ++i)
          AppConsoleLog::add(LogType::cloudClient, QString::number(i));
      });
  worker.join();
  EXPECT_EQ(buffer(), QList<ConsoleEntry>(600, kPlaceholder));

  deliverPostedEntries();
  const auto entries = buffer();
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(entries[550 + i], (ConsoleEntry{LogType::cloudClient, QString::number(i)}));
}

TEST_F(AppConsoleLogTest, ObserversHearOfEachArrivingEntry)
{
  int willChange = 0;
  int changed = 0;
  const auto a = QObject::connect(&AppConsoleLog::shared(), &AppConsoleLog::objectWillChange, [&] { ++willChange; });
  const auto b = QObject::connect(&AppConsoleLog::shared(), &AppConsoleLog::bufferChanged, [&] { ++changed; });
  AppConsoleLog::add(LogType::ai, "x");
  AppConsoleLog::add(LogType::ai, "y");
  deliverPostedEntries();
  QObject::disconnect(a);
  QObject::disconnect(b);
  EXPECT_EQ(willChange, 2);
  EXPECT_EQ(changed, 2);
}
