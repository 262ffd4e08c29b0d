#include "vantrel/app/Scale.h"

namespace vantrel::app
{

Scale scaleFromJson(const QJsonValue& json)
{
  if (const auto scale = caseFromJson<Scale>(json))
    return *scale;
  throw DecodingError(DecodingError::Kind::dataCorrupted, "No scale is named \"" + json.toString() + "\".");
}

} // namespace vantrel::app
