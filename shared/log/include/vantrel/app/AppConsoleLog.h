#pragma once

// The in-app console: the most recent 600 log lines, oldest first.
//
// The buffer always holds exactly `bufferSize` entries; a new one starts as
// placeholders (LogType::empty, " ") that real lines push out. It is changed only
// on the main thread: `add` posts its change to the Qt event loop of the
// application's thread and may be called from any thread; `buffer` and
// `clearBuffer` belong to the main thread.

#include "KRVLogExport.h"
#include "vantrel/app/LogType.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vantrel::app
{

struct ConsoleEntry
{
  LogType type = LogType::empty;
  QString text;

  friend bool operator==(const ConsoleEntry&, const ConsoleEntry&) = default;
};

class KRVLOG_EXPORT AppConsoleLog : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QList<vantrel::app::ConsoleEntry> buffer READ buffer NOTIFY bufferChanged)

public:
  static constexpr qsizetype bufferSize = 600;

  // Made on first use, from any thread; it lives in the application's thread.
  static AppConsoleLog& shared();

  QList<ConsoleEntry> buffer() const;

  // Posts the entry to the main thread, where it is appended and the oldest entry dropped.
  static void add(LogType type, QString text);
  // Refills the shared buffer with placeholders at once.
  static void clearBuffer();

signals:
  void objectWillChange();
  void bufferChanged();

private:
  AppConsoleLog();
  void append(ConsoleEntry entry);
  void reset();

  QList<ConsoleEntry> mBuffer;
};

} // namespace vantrel::app
