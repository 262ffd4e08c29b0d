#pragma once

#include "vantrel/app/JsonValues.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* stream)
{
  *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QUrl& url, std::ostream* stream)
{
  *stream << url.toString().toStdString();
}

namespace vantrel::app
{
template <HasRawValues Enum>
void PrintTo(const Enum& value, std::ostream* stream)
{
  *stream << '"' << rawValue(value).toStdString() << '"';
}

// Runs `read` and checks that it throws the DecodingError described.
inline void expectDecodingError(const std::function<void()>& read, DecodingError::Kind kind, const QString& description)
{
  try
  {
    read();
    ADD_FAILURE() << "read succeeded";
  }
  catch (const DecodingError& error)
  {
    EXPECT_EQ(error.kind(), kind);
    EXPECT_EQ(error.description(), description);
  }
}
} // namespace vantrel::app
