#include "KRVLogTestHelpers.h"
#include "vantrel/app/AppConsoleLog.h"
#include "vantrel/app/Log.h"
#include "vantrel/app/SelectedLogs.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vantrel::app;

namespace
{
const QString kInfo = "\u2139\uFE0F";
const QString kSuccess = "\u2705";
const QString kWarning = "\u26A0\uFE0F";
const QString kFatal = "\U0001F4A5";

class LogTest : public testing::Test
{
protected:
  void SetUp() override
  {
    QCoreApplication::sendPostedEvents();
    AppConsoleLog::clearBuffer();
    previousSelection = SelectedLogs::shared();
    selection = std::make_shared<SelectedLogs>(*defaults);
    SelectedLogs::setShared(selection);
  }

  void TearDown() override { SelectedLogs::setShared(previousSelection); }

  // Standard output of `write`, and the console entry it posted.
  template <typename Write>
  std::pair<QString, ConsoleEntry> capture(Write&& write)
  {
    testing::internal::CaptureStdout();
    write();
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    QCoreApplication::sendPostedEvents();
    return {out, AppConsoleLog::shared().buffer().back()};
  }

  std::unique_ptr<UserDefaults> defaults = makeFreshDefaults();
  std::shared_ptr<SelectedLogs> selection;
  std::shared_ptr<SelectedLogs> previousSelection;
};
} // namespace

TEST_F(LogTest, EachOperationPrintsSymbolPrefixFileLineAndMessage)
{
  selection->setTypes({LogType::generic, LogType::projectLoad});
  struct Case
  {
    const char* name;
    std::function<void()> write;
    QString out;
    ConsoleEntry entry;
  };
  const Case cases[] = {
      {"message",
       [] { Log::message("loaded", LogType::projectLoad, "src/Project.cpp", 12); },
       "\U0001F331 " + kInfo + " Project.cpp:12 loaded\n",
       {LogType::projectLoad, kInfo + " loaded"}},
      {"success",
       [] { Log::success("saved", LogType::generic, "Saver.cpp", 7); },
       "*\uFE0F\u20E3 " + kSuccess + " Saver.cpp:7 saved\n",
       {LogType::generic, kSuccess + " saved"}},
      {"error",
       [] { Log::error("failed", LogType::generic, "/a/very/deep/path/Upload.cpp", 0); },
       "*\uFE0F\u20E3 " + kWarning + " Upload.cpp:0 failed\n",
       {LogType::generic, kWarning + " failed"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto [out, entry] = capture(c.write);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(entry, c.entry);
  }
}

TEST_F(LogTest, FileAndLineDefaultToTheCallingSite)
{
  selection->insert(LogType::ai);
  int line = 0;
  const auto [out, entry] = capture(
      [&]
      {
        line = __LINE__ + 1;
        Log::message("here", LogType::ai);
      });
  EXPECT_EQ(out, "\U0001F916 " + kInfo + " LogTests.cpp:" + QString::number(line) + " here\n");
}

TEST_F(LogTest, UnselectedCategoriesReachOnlyTheConsoleButErrorsAlwaysPrint)
{
  selection->insert(LogType::ai);
  struct Case
  {
    const char* name;
    std::function<void()> write;
    bool printed;
  };
  const Case cases[] = {
      {"unselected message", [] { Log::message("m", LogType::cloudClient); }, false},
      {"unselected success", [] { Log::success("s", LogType::cloudClient); }, false},
      {"unselected error", [] { Log::error("e", LogType::cloudClient); }, true},
      {"selected message", [] { Log::message("m", LogType::ai); }, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto [out, entry] = capture(c.write);
    EXPECT_EQ(!out.isEmpty(), c.printed);
    EXPECT_NE(entry.type, LogType::empty);
  }
}

TEST_F(LogTest, AMessageWithLineFeedsIsWrittenUnchanged)
{
  const auto [out, entry] = capture([] { Log::error("one\ntwo\n", LogType::generic, "F.cpp", 3); });
  EXPECT_EQ(out, "*\uFE0F\u20E3 " + kWarning + " F.cpp:3 one\ntwo\n\n");
  EXPECT_EQ(entry.text, kWarning + " one\ntwo\n");
}

TEST_F(LogTest, TheMessageCallableRunsOnce)
{
  int calls = 0;
  capture(
      [&]
      {
        Log::message(
            [&]
            {
              ++calls;
              return QStringLiteral("lazy");
            },
            LogType::generic);
      });
  EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, LinesFromSeveralThreadsArePrintedWhole)
{
  selection->insert(LogType::performance);
  const auto [out, entry] = capture(
      []
      {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
          threads.emplace_back(
              [t]
              {
                for (int i = 0; i < 100; ++i)
                  Log::message(QString("thread %1 line %2").arg(t).arg(i), LogType::performance, "T.cpp", 1);
              });
        }
        for (std::thread& thread : threads)
          thread.join();
      });
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 400);
  const QRegularExpression whole("^\U0001F407 \u2139\uFE0F T\\.cpp:1 thread \\d line \\d+$");
  for (const QString& line : lines)
    EXPECT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
  EXPECT_EQ(AppConsoleLog::shared().buffer().count(ConsoleEntry{LogType::empty, " "}), 200);
}

using LogDeathTest = LogTest;

TEST_F(LogDeathTest, FatalErrorPrintsItsLineAndStopsWithAReport)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Standard output joins standard error in the dying process, so both can be checked.
  EXPECT_DEATH(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        Log::fatalError("broken state", LogType::cloudClient, "lib/Sync.cpp", 99);
      },
      "\U0001F4E1 \U0001F4A5 Sync.cpp:99 broken state\nFatal error: broken state: file lib/Sync.cpp, line 99\n");
}
