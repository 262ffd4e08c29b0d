#include "KRVSharedTypesTestHelpers.h"
#include "vantrel/app/MIDIButtonsMapping.h"
#include "vantrel/app/StatusValues.h"
#include "vantrel/app/WidgetRecents.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace vantrel::app;

namespace
{
QJsonValue parse(const QByteArray& json)
{
  const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]");
  EXPECT_TRUE(document.isArray()) << json.toStdString();
  return document.array().at(0);
}

QByteArray compact(const QJsonObject& object)
{
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// 2001-01-01 00:00:12.5 UTC.
const QDateTime kDate = QDateTime(QDate(2001, 1, 1), QTime(0, 0, 12, 500), Qt::UTC);
const QUuid kId = QUuid::fromString(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));

WidgetRecentsEntry makeEntry(std::optional<QUrl> artwork)
{
  return WidgetRecentsEntry(kId, kDate, "Night \"Drive\"", QUrl::fromLocalFile("/sets/Night Drive.krvProject"),
                            std::move(artwork), true);
}
} // namespace

TEST(MIDIButtonsMappingJson, EachCaseIsAnObjectWithOneEmptyMember)
{
  struct Case
  {
    MIDIButtonsMapping mapping;
    QByteArray json;
  };
  const Case cases[] = {
      {MIDIButtonsMapping::capture, R"({"capture":{}})"},
      {MIDIButtonsMapping::clearCapture, R"({"clearCapture":{}})"},
      {MIDIButtonsMapping::startStop, R"({"startStop":{}})"},
      {MIDIButtonsMapping::undo, R"({"undo":{}})"},
      {MIDIButtonsMapping::redo, R"({"redo":{}})"},
      {MIDIButtonsMapping::quantize, R"({"quantize":{}})"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.json.toStdString());
    EXPECT_EQ(compact(toJson(c.mapping)), c.json);
    EXPECT_EQ(midiButtonsMappingFromJson(parse(c.json)), c.mapping);
  }
}

TEST(MIDIButtonsMappingJson, TheMembersContentsAndOtherNamesAreIgnored)
{
  EXPECT_EQ(midiButtonsMappingFromJson(parse(R"({"redo":{"count":3}})")), MIDIButtonsMapping::redo);
  EXPECT_EQ(midiButtonsMappingFromJson(parse(R"({"redo":{},"note":"x"})")), MIDIButtonsMapping::redo);
}

TEST(MIDIButtonsMappingJson, AnythingButExactlyOneCaseMemberHoldingAnObjectFails)
{
  const QString countMessage = "Invalid number of keys found, expected one.";
  struct Case
  {
    QByteArray json;
    QString message;
  };
  const Case cases[] = {
      {"{}", countMessage},
      {R"({"undo":{},"redo":{}})", countMessage},
      {R"({"Undo":{}})", countMessage},
      {R"({"nothing":{}})", countMessage},
      {R"({"undo":1})", "Expected an object for key \"undo\"."},
      {R"("undo")", "Expected an object."},
      {"[]", "Expected an object."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.json.toStdString());
    expectDecodingError([&] { midiButtonsMappingFromJson(parse(c.json)); }, DecodingError::Kind::typeMismatch,
                        c.message);
  }
}

TEST(WidgetRecentsJson, AnEntryIsWrittenWithItsMembersInOrder)
{
  const WidgetRecentsEntry entry = makeEntry(QUrl::fromLocalFile("/sets/Night Drive.krvProject/Artwork.png"));
  EXPECT_EQ(toJson(entry), R"({"date":12.5,"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","title":"Night \"Drive\"",)"
                           R"("projectURL":"file:///sets/Night%20Drive.krvProject",)"
                           R"("artworkURL":"file:///sets/Night%20Drive.krvProject/Artwork.png","demoSet":true})");
  EXPECT_EQ(widgetRecentsEntryFromJson(parse(toJson(entry))), entry);
}

TEST(WidgetRecentsJson, AnEntryWithoutArtworkLeavesTheMemberOutAndReadsBackEqual)
{
  const WidgetRecentsEntry entry = makeEntry(std::nullopt);
  EXPECT_FALSE(toJson(entry).contains("artworkURL"));
  EXPECT_EQ(widgetRecentsEntryFromJson(parse(toJson(entry))), entry);
  EXPECT_EQ(widgetRecentsEntryFromJson(parse(R"({"date":12.5,"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427",)"
                                             R"("title":"Night \"Drive\"","artworkURL":null,"extra":[1],)"
                                             R"("projectURL":"file:///sets/Night%20Drive.krvProject",)"
                                             R"("demoSet":true})")),
            entry);
}

TEST(WidgetRecentsJson, AListRoundTripsWithDatesToTheMillisecond)
{
  const QList<WidgetRecentsEntry> entries{
      makeEntry(std::nullopt),
      WidgetRecentsEntry(QUuid::createUuid(), QDateTime::fromMSecsSinceEpoch(1765987654321), "Demo",
                         QUrl("file:///app/DemoSets/Demo.krvProject"), QUrl("file:///app/Demo.png"), false),
      WidgetRecentsEntry(QUuid::createUuid(), QDateTime::fromMSecsSinceEpoch(-1000), "Before 2001",
                         QUrl::fromLocalFile("/x.krvProject"), std::nullopt, false),
  };
  const QByteArray json = widgetRecentsToJson(entries);
  EXPECT_EQ(widgetRecentsFromJson(json), entries);
  EXPECT_EQ(widgetRecentsFromJson("[]"), QList<WidgetRecentsEntry>());
}

TEST(WidgetRecentsJson, AMissingOrMistypedRequiredMemberFailsTheWholeList)
{
  const QByteArray good = toJson(makeEntry(std::nullopt));
  struct Case
  {
    const char* name;
    QByteArray list;
    DecodingError::Kind kind;
    QString message;
  };
  const auto without = [&](const char* key)
  {
    QJsonObject object = parse(good).toObject();
    object.remove(QString::fromUtf8(key));
    return "[" + good + "," + compact(object) + "]";
  };
  const auto with = [&](const char* key, const QJsonValue& value)
  {
    QJsonObject object = parse(good).toObject();
    object.insert(QString::fromUtf8(key), value);
    return "[" + compact(object) + "]";
  };
  using Kind = DecodingError::Kind;
  const Case cases[] = {
      {"no date", without("date"), Kind::keyNotFound, "No value for key \"date\"."},
      {"no id", without("id"), Kind::keyNotFound, "No value for key \"id\"."},
      {"no title", without("title"), Kind::keyNotFound, "No value for key \"title\"."},
      {"no projectURL", without("projectURL"), Kind::keyNotFound, "No value for key \"projectURL\"."},
      {"no demoSet", without("demoSet"), Kind::keyNotFound, "No value for key \"demoSet\"."},
      {"date as text", with("date", "2001-01-01"), Kind::typeMismatch, "Expected a number for key \"date\"."},
      {"date too far", with("date", 1e300), Kind::dataCorrupted, "Date out of range for key \"date\"."},
      {"demoSet as number", with("demoSet", 1), Kind::typeMismatch, "Expected true or false for key \"demoSet\"."},
      {"title as null", with("title", QJsonValue()), Kind::typeMismatch, "Expected a text for key \"title\"."},
      {"id with braces", with("id", "{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"), Kind::dataCorrupted,
       "Invalid UUID for key \"id\"."},
      {"id not a UUID", with("id", "tomorrow"), Kind::dataCorrupted, "Invalid UUID for key \"id\"."},
      {"empty projectURL", with("projectURL", ""), Kind::dataCorrupted, "Invalid URL for key \"projectURL\"."},
      {"artworkURL as number", with("artworkURL", 5), Kind::typeMismatch, "Expected a text for key \"artworkURL\"."},
      {"entry not an object", "[" + good + ",3]", Kind::typeMismatch, "Expected an object."},
      {"not an array", good, Kind::typeMismatch, "Expected an array."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    expectDecodingError([&] { widgetRecentsFromJson(c.list); }, c.kind, c.message);
  }
  expectDecodingError([] { widgetRecentsFromJson("[{"); }, Kind::dataCorrupted,
                      "The data is no valid JSON: unterminated object.");
}

TEST(WidgetRecents, EntriesAreEqualWhenAllMembersAre)
{
  const WidgetRecentsEntry entry = makeEntry(std::nullopt);
  WidgetRecentsEntry emptyArtwork = entry;
  emptyArtwork.artworkURL = QUrl();
  WidgetRecentsEntry otherDate = entry;
  otherDate.date = kDate.addMSecs(1);
  WidgetRecentsEntry notDemo = entry;
  notDemo.demoSet = false;

  EXPECT_EQ(entry, makeEntry(std::nullopt));
  EXPECT_EQ(qHash(entry, 0), qHash(makeEntry(std::nullopt), 0));
  for (const WidgetRecentsEntry& other : {emptyArtwork, otherDate, notDemo})
    EXPECT_NE(entry, other);
  EXPECT_NE(qHash(entry, 0), qHash(emptyArtwork, 0));
}

TEST(WidgetRecents, KeyAndLinks)
{
  EXPECT_EQ(WidgetsUserDefaultsKey, "setsWidget");
  EXPECT_EQ(rawValue(WidgetURLs::newSet), "widget-newset://");
  EXPECT_EQ(rawValue(WidgetURLs::newDrum), "widget-newdrum://");
  EXPECT_EQ(rawValue(WidgetURLs::newMelodic), "widget-newmelodic://");
  EXPECT_EQ(fromRawValue<WidgetURLs>("widget-newdrum://"), WidgetURLs::newDrum);
  EXPECT_EQ(fromRawValue<WidgetURLs>("WIDGET-NEWSET://"), std::nullopt);
}

TEST(StatusValues, OnlyKnownSyncedStatesAreAvailableInTheDesktopProgram)
{
  EXPECT_TRUE(isAvailableInSorn(CloudStatus::synchronised));
  EXPECT_TRUE(isAvailableInSorn(CloudStatus::syncing));
  EXPECT_TRUE(isAvailableInSorn(CloudStatus::syncFailed));
  EXPECT_TRUE(isAvailableInSorn(CloudStatus::pending));
  EXPECT_FALSE(isAvailableInSorn(CloudStatus::unknown));
  EXPECT_FALSE(isAvailableInSorn(CloudStatus::unsynchronised));
}

TEST(StatusValues, ResultsAndRenderingStatesCompareCaseAndPayload)
{
  using Code = CloudClientResultCode;
  EXPECT_EQ(Code(Code::LimitReached{}), Code(Code::LimitReached{}));
  EXPECT_EQ(Code(Code::LimitReached{5}), Code(Code::LimitReached{5}));
  EXPECT_NE(Code(Code::LimitReached{}), Code(Code::LimitReached{0}));
  EXPECT_NE(Code(Code::FailedToSync{"a"}), Code(Code::FailedToSync{"b"}));
  EXPECT_NE(Code(Code::ServerError{500}), Code(Code::ServerError{501}));
  EXPECT_NE(Code(Code::Ok{}), Code(Code::Offline{}));
  EXPECT_EQ(Code(Code::SongKrvNotFound{}), Code(Code::SongKrvNotFound{}));

  using Status = RenderingStatus;
  EXPECT_EQ(Status(Status::PercentComplete{0.5}), Status(Status::PercentComplete{0.5}));
  EXPECT_NE(Status(Status::PercentComplete{0.5}), Status(Status::PercentComplete{0.25}));
  EXPECT_EQ(Status(Status::Finished{QUrl("file:///a.wav")}), Status(Status::Finished{QUrl("file:///a.wav")}));
  EXPECT_NE(Status(Status::Finished{QUrl("file:///a.wav")}), Status(Status::Finished{QUrl("file:///b.wav")}));
  EXPECT_NE(Status(Status::Inactive{}), Status(Status::Finishing{}));
}
