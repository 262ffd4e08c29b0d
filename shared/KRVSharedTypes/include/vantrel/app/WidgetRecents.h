#pragma once

// The recent sets the home-screen widgets show, and the links a widget opens.
//
// The app stores the list as a JSON array of entries, a UTF-8 text, under
// WidgetsUserDefaultsKey in the app group's user defaults; the widget extension
// reads it. An entry's JSON object has the members "date" (seconds since
// 2001-01-01 00:00:00 UTC), "id" (upper-case UUID text), "title", "projectURL",
// "artworkURL" (left out when there is none) and "demoSet", in that order.

#include "KRVSharedTypesExport.h"
#include "vantrel/app/JsonValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace vantrel::app
{

struct KRVSHAREDTYPES_EXPORT WidgetRecentsEntry
{
  WidgetRecentsEntry(QUuid id, QDateTime date, QString title, QUrl projectURL, std::optional<QUrl> artworkURL,
                     bool demoSet);

  QDateTime date; // filled in by the app; kept to the millisecond
  QUuid id;
  QString title;
  QUrl projectURL;
  std::optional<QUrl> artworkURL;
  bool demoSet = false;

  friend bool operator==(const WidgetRecentsEntry&, const WidgetRecentsEntry&) = default;
};

KRVSHAREDTYPES_EXPORT size_t qHash(const WidgetRecentsEntry& entry, size_t seed) noexcept;

KRVSHAREDTYPES_EXPORT QByteArray toJson(const WidgetRecentsEntry& entry);
// Throws DecodingError for a missing or mistyped required member; other members are ignored.
KRVSHAREDTYPES_EXPORT WidgetRecentsEntry widgetRecentsEntryFromJson(const QJsonValue& json);

KRVSHAREDTYPES_EXPORT QByteArray widgetRecentsToJson(const QList<WidgetRecentsEntry>& entries);
// Throws DecodingError when the text is no JSON array or any entry fails to read.
KRVSHAREDTYPES_EXPORT QList<WidgetRecentsEntry> widgetRecentsFromJson(const QByteArray& json);

inline const QString WidgetsUserDefaultsKey = QStringLiteral("setsWidget");

enum class WidgetURLs
{
  newSet,
  newDrum,
  newMelodic,
};

template <>
struct RawValues<WidgetURLs>
{
  static constexpr std::array<QStringView, 3> texts{u"widget-newset://", u"widget-newdrum://", u"widget-newmelodic://"};
};

} // namespace vantrel::app
