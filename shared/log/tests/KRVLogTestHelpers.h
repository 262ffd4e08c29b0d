#pragma once

#include "vantrel/app/LogType.h"
#include "vantrel/app/UserDefaults.h"

#include <QFileInfo>
#include <QString>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* stream)
{
  *stream << '"' << text.toStdString() << '"';
}

namespace vantrel::app
{
inline void PrintTo(LogType type, std::ostream* stream)
{
  *stream << rawValue(type).toStdString();
}

// A suite of user defaults no other test touches.
inline std::unique_ptr<UserDefaults> makeFreshDefaults()
{
  return std::make_unique<UserDefaults>(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// Another instance over the same suite, as a later start of the program would make.
inline std::unique_ptr<UserDefaults> reopenDefaults(const UserDefaults& defaults)
{
  return std::make_unique<UserDefaults>(QFileInfo(defaults.filePath()).completeBaseName());
}
} // namespace vantrel::app
