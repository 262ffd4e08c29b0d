#include "vantrel/app/WidgetRecents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace vantrel::app
{

namespace
{
// Milliseconds from the Unix epoch to 2001-01-01 00:00:00 UTC, where dates count from.
constexpr qint64 kReferenceDateMSecs = 978307200000;
// Beyond this many seconds a date no longer fits the milliseconds of QDateTime.
constexpr double kLargestDateSeconds = 9.0e15;

// The compact JSON text of one value, as QJsonDocument writes it inside an array.
QByteArray jsonText(const QJsonValue& value)
{
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2);
}

QString urlText(const QUrl& url)
{
  return url.toString(QUrl::FullyEncoded);
}

DecodingError memberError(DecodingError::Kind kind, const char* what, const QString& key)
{
  return DecodingError(kind, QString::fromUtf8(what) + " for key \"" + key + "\".");
}

QJsonValue requiredMember(const QJsonObject& object, const QString& key)
{
  const auto found = object.find(key);
  if (found == object.end())
    throw DecodingError(DecodingError::Kind::keyNotFound, "No value for key \"" + key + "\".");
  return *found;
}

QString readText(const QJsonValue& value, const QString& key)
{
  if (!value.isString())
    throw memberError(DecodingError::Kind::typeMismatch, "Expected a text", key);
  return value.toString();
}

QUrl readUrl(const QJsonValue& value, const QString& key)
{
  const QString text = readText(value, key);
  const QUrl url(text, QUrl::StrictMode);
  if (text.isEmpty() || !url.isValid())
    throw memberError(DecodingError::Kind::dataCorrupted, "Invalid URL", key);
  return url;
}

QDateTime readDate(const QJsonValue& value, const QString& key)
{
  if (!value.isDouble())
    throw memberError(DecodingError::Kind::typeMismatch, "Expected a number", key);
  const double seconds = value.toDouble();
  if (!(std::abs(seconds) <= kLargestDateSeconds))
    throw memberError(DecodingError::Kind::dataCorrupted, "Date out of range", key);
  return QDateTime::fromMSecsSinceEpoch(kReferenceDateMSecs + std::llround(seconds * 1000.0), Qt::UTC);
}

QUuid readUuid(const QJsonValue& value, const QString& key)
{
  const QString text = readText(value, key);
  const QUuid id = QUuid::fromString(text);
  // Only the bare 8-4-4-4-12 form, in either letter case.
  if (id.toString(QUuid::WithoutBraces) != text.toLower())
    throw memberError(DecodingError::Kind::dataCorrupted, "Invalid UUID", key);
  return id;
}

bool readBool(const QJsonValue& value, const QString& key)
{
  if (!value.isBool())
    throw memberError(DecodingError::Kind::typeMismatch, "Expected true or false", key);
  return value.toBool();
}
} // namespace

WidgetRecentsEntry::WidgetRecentsEntry(QUuid id, QDateTime date, QString title, QUrl projectURL,
                                       std::optional<QUrl> artworkURL, bool demoSet)
    : date(std::move(date)), id(id), title(std::move(title)), projectURL(std::move(projectURL)),
      artworkURL(std::move(artworkURL)), demoSet(demoSet)
{
}

size_t qHash(const WidgetRecentsEntry& entry, size_t seed) noexcept
{
  return qHashMulti(seed, entry.date, entry.id, entry.title, entry.projectURL, entry.artworkURL.has_value(),
                    entry.artworkURL.value_or(QUrl()), entry.demoSet);
}

QByteArray toJson(const WidgetRecentsEntry& entry)
{
  const double seconds = double(entry.date.toMSecsSinceEpoch() - kReferenceDateMSecs) / 1000.0;
  QByteArray json = "{\"date\":" + jsonText(seconds);
  json += ",\"id\":" + jsonText(entry.id.toString(QUuid::WithoutBraces).toUpper());
  json += ",\"title\":" + jsonText(entry.title);
  json += ",\"projectURL\":" + jsonText(urlText(entry.projectURL));
  if (entry.artworkURL)
    json += ",\"artworkURL\":" + jsonText(urlText(*entry.artworkURL));
  json += ",\"demoSet\":" + jsonText(entry.demoSet) + "}";
  return json;
}

WidgetRecentsEntry widgetRecentsEntryFromJson(const QJsonValue& json)
{
  if (!json.isObject())
    throw DecodingError(DecodingError::Kind::typeMismatch, QStringLiteral("Expected an object."));
  const QJsonObject object = json.toObject();

  std::optional<QUrl> artworkURL;
  const QJsonValue artwork = object.value(QStringLiteral("artworkURL"));
  if (!artwork.isUndefined() && !artwork.isNull())
    artworkURL = readUrl(artwork, QStringLiteral("artworkURL"));

  const QString date = QStringLiteral("date");
  const QString id = QStringLiteral("id");
  const QString title = QStringLiteral("title");
  const QString projectURL = QStringLiteral("projectURL");
  const QString demoSet = QStringLiteral("demoSet");
  return WidgetRecentsEntry(readUuid(requiredMember(object, id), id), readDate(requiredMember(object, date), date),
                            readText(requiredMember(object, title), title),
                            readUrl(requiredMember(object, projectURL), projectURL), std::move(artworkURL),
                            readBool(requiredMember(object, demoSet), demoSet));
}

QByteArray widgetRecentsToJson(const QList<WidgetRecentsEntry>& entries)
{
  QByteArray json = "[";
  for (const WidgetRecentsEntry& entry : entries)
  {
    if (json.size() > 1)
      json += ',';
    json += toJson(entry);
  }
  return json + "]";
}

QList<WidgetRecentsEntry> widgetRecentsFromJson(const QByteArray& json)
{
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError)
    throw DecodingError(DecodingError::Kind::dataCorrupted, "The data is no valid JSON: " + error.errorString() + ".");
  if (!document.isArray())
    throw DecodingError(DecodingError::Kind::typeMismatch, QStringLiteral("Expected an array."));
  QList<WidgetRecentsEntry> entries;
  for (const QJsonValue& element : document.array())
    entries.append(widgetRecentsEntryFromJson(element));
  return entries;
}

} // namespace vantrel::app
