#include "vantrel/app/Log.h"

#include "vantrel/app/AppConsoleLog.h"
#include "vantrel/app/SelectedLogs.h"

#include <cstdio>
#include <cstdlib>

namespace vantrel::app
{

namespace
{
QString lastPathComponent(const char* file)
{
  QString path = QString::fromUtf8(file);
  while (path.size() > 1 && path.endsWith(u'/'))
    path.chop(1);
  if (path == u"/")
    return path;
  return path.mid(path.lastIndexOf(u'/') + 1);
}

void writeOut(std::FILE* stream, const QString& text)
{
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
  std::fflush(stream);
}
} // namespace

QString Log::prefix(Operation operation)
{
  switch (operation)
  {
  case Operation::message:
    return QStringLiteral(u"\u2139\uFE0F");
  case Operation::success:
    return QStringLiteral(u"\u2705");
  case Operation::error:
    return QStringLiteral(u"\u26A0\uFE0F");
  case Operation::fatalError:
    return QStringLiteral(u"\U0001F4A5");
  }
  return {};
}

void Log::write(Operation operation, const QString& message, LogType type, const char* file, unsigned line)
{
  const QString prefix = Log::prefix(operation);
  const bool alwaysShown = operation == Operation::error || operation == Operation::fatalError;
  if (alwaysShown || SelectedLogs::shared()->contains(type))
  {
    writeOut(stdout, symbol(type) + u' ' + prefix + u' ' + lastPathComponent(file) + u':' + QString::number(line) + u' '
                         + message + u'\n');
  }
  AppConsoleLog::add(type, prefix + u' ' + message);
}

void Log::stop(const QString& message, const char* file, unsigned line)
{
  writeOut(stderr, QStringLiteral("Fatal error: ") + message + ": file " + QString::fromUtf8(file) + ", line "
                       + QString::number(line) + u'\n');
  std::abort();
}

} // namespace vantrel::app
