#pragma once

// The app-side log.
//
// Each operation writes one line tagged with a category. The line is printed on
// standard output, on the calling thread, when its category is selected in
// SelectedLogs::shared() or when it is an error or fatal line; every line also
// goes to AppConsoleLog's buffer through the main thread's queue. Callable from
// any thread.
//
//   Log::message("Loaded " + name, LogType::projectLoad);
//   Log::error([&] { return describe(result); }, LogType::cloudClient);
//
// The message is a text or a callable producing one; the callable runs once
// (twice for fatalError, whose report repeats the message).

#include "KRVLogExport.h"
#include "vantrel/app/LogType.h"

#include <QString>
#include <concepts>
#include <source_location>
#include <type_traits>

namespace vantrel::app
{

template <typename Text>
concept LogText = std::convertible_to<Text, QString> ||(
    std::invocable<Text&>&& std::convertible_to<std::invoke_result_t<Text&>, QString>);

class KRVLOG_EXPORT Log
{
public:
  enum class Operation
  {
    message,
    success,
    error,
    fatalError,
  };

  Log() = delete;

  template <LogText Text>
  static void message(Text&& text, LogType type, const char* file = std::source_location::current().file_name(),
                      unsigned line = std::source_location::current().line())
  {
    write(Operation::message, produce(text), type, file, line);
  }

  template <LogText Text>
  static void success(Text&& text, LogType type, const char* file = std::source_location::current().file_name(),
                      unsigned line = std::source_location::current().line())
  {
    write(Operation::success, produce(text), type, file, line);
  }

  template <LogText Text>
  static void error(Text&& text, LogType type, const char* file = std::source_location::current().file_name(),
                    unsigned line = std::source_location::current().line())
  {
    write(Operation::error, produce(text), type, file, line);
  }

  // Writes the line, then ends the process with a fatal-error report on standard error.
  template <LogText Text>
  [[noreturn]] static void fatalError(Text&& text, LogType type,
                                      const char* file = std::source_location::current().file_name(),
                                      unsigned line = std::source_location::current().line())
  {
    write(Operation::fatalError, produce(text), type, file, line);
    stop(produce(text), file, line);
  }

  // The symbol that starts the line text of each operation.
  static QString prefix(Operation operation);

private:
  template <typename Text>
  static QString produce(Text& text)
  {
    if constexpr (std::convertible_to<Text&, QString>)
      return text;
    else
      return text();
  }

  static void write(Operation operation, const QString& message, LogType type, const char* file, unsigned line);
  [[noreturn]] static void stop(const QString& message, const char* file, unsigned line);
};

} // namespace vantrel::app
