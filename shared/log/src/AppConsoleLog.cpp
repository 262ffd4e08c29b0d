#include "vantrel/app/AppConsoleLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace vantrel::app
{

namespace
{
QList<ConsoleEntry> placeholders()
{
  return QList<ConsoleEntry>(AppConsoleLog::bufferSize, ConsoleEntry{LogType::empty, QStringLiteral(" ")});
}
} // namespace

AppConsoleLog& AppConsoleLog::shared()
{
  static AppConsoleLog instance;
  return instance;
}

AppConsoleLog::AppConsoleLog() : mBuffer(placeholders())
{
  // Posted entries are delivered by the event loop of the thread the object lives in.
  if (auto* application = QCoreApplication::instance())
    moveToThread(application->thread());
}

QList<ConsoleEntry> AppConsoleLog::buffer() const
{
  return mBuffer;
}

void AppConsoleLog::add(LogType type, QString text)
{
  AppConsoleLog& log = shared();
  QMetaObject::invokeMethod(
      &log, [&log, entry = ConsoleEntry{type, std::move(text)}]() mutable { log.append(std::move(entry)); },
      Qt::QueuedConnection);
}

void AppConsoleLog::clearBuffer()
{
  shared().reset();
}

void AppConsoleLog::append(ConsoleEntry entry)
{
  emit objectWillChange();
  mBuffer.append(std::move(entry));
  mBuffer.removeFirst();
  emit bufferChanged();
}

void AppConsoleLog::reset()
{
  emit objectWillChange();
  mBuffer = placeholders();
  emit bufferChanged();
}

} // namespace vantrel::app
