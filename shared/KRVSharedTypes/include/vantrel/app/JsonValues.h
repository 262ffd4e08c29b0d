#pragma once

// Reading values of the app side from JSON: the error every reader throws, and
// the JSON form of enumerations with raw values (the raw value as a text).

#include "KRVSharedTypesExport.h"
#include "vantrel/app/RawValues.h"

#include <QJsonValue>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantrel::app
{

// JSON that does not hold the value asked for. Reading leaves nothing half made.
class KRVSHAREDTYPES_EXPORT DecodingError : public std::runtime_error
{
public:
  enum class Kind
  {
    typeMismatch,  // a value of another JSON type, or an object of the wrong shape
    keyNotFound,   // a required member is missing
    dataCorrupted, // the text is no JSON, or a value is out of its domain
  };

  DecodingError(Kind kind, const QString& description);

  Kind kind() const { return mKind; }
  QString description() const { return QString::fromUtf8(what()); }

private:
  Kind mKind;
};

template <HasRawValues Enum>
QJsonValue toJson(Enum value)
{
  return rawValue(value);
}

// The case whose raw value `json` holds; nothing for a text that names no case.
// Throws DecodingError when `json` is no text.
template <HasRawValues Enum>
std::optional<Enum> caseFromJson(const QJsonValue& json)
{
  if (!json.isString())
    throw DecodingError(DecodingError::Kind::typeMismatch, QStringLiteral("Expected a text."));
  return fromRawValue<Enum>(json.toString());
}

} // namespace vantrel::app
