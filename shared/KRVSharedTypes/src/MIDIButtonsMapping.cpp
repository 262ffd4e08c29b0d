#include "vantrel/app/MIDIButtonsMapping.h"

#include <array>
#include <optional>

namespace vantrel::app
{

namespace
{
const std::array<QString, 6> kCaseNames{
    QStringLiteral("capture"), QStringLiteral("clearCapture"), QStringLiteral("startStop"),
    QStringLiteral("undo"),    QStringLiteral("redo"),         QStringLiteral("quantize"),
};

DecodingError typeMismatch(const QString& description)
{
  return DecodingError(DecodingError::Kind::typeMismatch, description);
}
} // namespace

QJsonObject toJson(MIDIButtonsMapping mapping)
{
  return QJsonObject{{kCaseNames[std::size_t(mapping)], QJsonObject()}};
}

MIDIButtonsMapping midiButtonsMappingFromJson(const QJsonValue& json)
{
  if (!json.isObject())
    throw typeMismatch(QStringLiteral("Expected an object."));
  const QJsonObject object = json.toObject();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < kCaseNames.size(); ++i)
  {
    if (!object.contains(kCaseNames[i]))
      continue;
    if (found)
      throw typeMismatch(QStringLiteral("Invalid number of keys found, expected one."));
    found = i;
  }
  if (!found)
    throw typeMismatch(QStringLiteral("Invalid number of keys found, expected one."));
  if (!object.value(kCaseNames[*found]).isObject())
    throw typeMismatch("Expected an object for key \"" + kCaseNames[*found] + "\".");
  return static_cast<MIDIButtonsMapping>(*found);
}

} // namespace vantrel::app
