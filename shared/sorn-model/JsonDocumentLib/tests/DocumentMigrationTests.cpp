#include "JsonDocumentLibTestHelpers.h"
#include "vantrel/json_document/DocumentMigration.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>

using namespace vantrel::json_document;
using namespace vantrel::json_document::testing;

namespace
{
std::string chainText(const std::deque<std::string>& chain)
{
  std::string text;
  for (const auto& version : chain)
    text += (text.empty() ? "" : " ") + version;
  return text;
}

std::string migrated(const std::string& json)
{
  rapidjson::Document document = parse(json);
  migrateDocument(document);
  return compact(document);
}
} // namespace

TEST(DocumentMigration, ChainsRunFromTheBaseVersionToTheLastStep)
{
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"0.9.0", "1.7.3", "0.9.0 1.0.0 1.1.0 1.2.0 1.3.0 1.4.0 1.5.0 1.6.0 1.7.0"},
      {"1.2.5", "1.7.3", "1.2.0 1.3.0 1.4.0 1.5.0 1.6.0 1.7.0"},
      {"1.7.1", "1.7.3", "1.7.0"},
      {"1.8.0", "1.7.3", ""},
      {"0.8.0", "1.7.3", ""},
      {"1.7.0", "1.0.0", ""},
      {"1.2", "1.7.3", ""},
  };
  for (const auto& [from, to, chain] : cases)
  {
    SCOPED_TRACE(from);
    EXPECT_EQ(chainText(migrationPath(migratorGraph(), from, to)), chain);
  }
  EXPECT_EQ(baseVersion("12.34.56"), "12.34.0");
  EXPECT_EQ(baseVersion("1.2"), "");
  EXPECT_EQ(baseVersion("1.2.3 "), "");
}

TEST(DocumentMigration, TheShortestChainWinsAndTiesGoToTheLowerVersion)
{
  MigratorGraph graph;
  graph["1.0.0"]["1.1.0"] = {};
  graph["1.0.0"]["1.2.0"] = {};
  graph["1.1.0"]["1.3.0"] = {};
  graph["1.2.0"]["1.3.0"] = {};
  graph["1.3.0"]["1.4.0"] = {};
  graph["1.0.0"]["1.4.0"] = {};
  graph["1.4.0"]["1.0.0"] = {};
  EXPECT_EQ(chainText(migrationPath(graph, "1.0.0", "1.3.0")), "1.0.0 1.1.0 1.3.0");
  EXPECT_EQ(chainText(migrationPath(graph, "1.0.5", "1.4.9")), "1.0.0 1.4.0");
  EXPECT_EQ(chainText(migrationPath(graph, "1.3.0", "1.2.0")), "1.3.0 1.4.0 1.0.0 1.2.0");
}

// Hand-written from the format history: every migrator, racks two deep, return and master tracks,
// and members of unexpected types that must be passed over.
TEST(DocumentMigration, AnOldSongBecomesTheExpectedDocumentMemberForMember)
{
  rapidjson::Document song = parseFixture("song-0.9.0.json");
  migrateDocument(song);
  EXPECT_EQ(compact(song), compact(parseFixture("song-0.9.0-migrated.json")));
}

TEST(DocumentMigration, APresetRunsOnlyDeviceMigrators)
{
  rapidjson::Document preset = parseFixture("preset-1.1.0.json");
  migrateDocument(preset);
  EXPECT_EQ(compact(preset), compact(parseFixture("preset-1.1.0-migrated.json")));
}

TEST(DocumentMigration, ASongWithoutSchemaGetsOneAsItsLastMember)
{
  EXPECT_EQ(migrated(R"({"stepArrangement":1,"tracks":[{"isArmed":true}],"tempo":90})"),
            R"({"tracks":[{"isSelected":true}],"tempo":90,"$schema":")" + schema("1.7.0") + R"("})");
}

TEST(DocumentMigration, DocumentsTheGraphCannotBringForwardStayAsTheyAre)
{
  const std::string song = R"(,"stepArrangement":{},"tracks":[{"isArmed":true,"sessionClips":[]}]})";
  for (const char* version : {"1.8.0", "0.8.0", "1.7.0", "1.7.1", "1.7.3", "2.0.0"})
  {
    SCOPED_TRACE(version);
    const std::string json = R"({"$schema":")" + schema(version) + "\"" + song;
    EXPECT_EQ(migrated(json), compact(parse(json)));
  }
}

TEST(DocumentMigration, APatchVersionStartsAtItsBaseVersion)
{
  const std::string drumCell = R"({"kind":"drumCell","parameters":{"Effect_LofiTone":1,"Gain":2}})";
  const std::string limiter = R"({"kind":"limiter","parameters":{"LinkChannels":false}})";
  const std::string devices = R"(","tracks":[{"isArmed":false,"devices":[)" + drumCell + "," + limiter + "]}]}";
  EXPECT_EQ(migrated(R"({"$schema":")" + schema("1.2.5") + devices),
            R"({"$schema":")" + schema("1.7.0")
                + R"(","tracks":[{"isSelected":false,"devices":[{"kind":"drumCell","parameters":{"Gain":2}},)" + limiter
                + "]}]}");
}

TEST(DocumentMigration, ADocumentOfUnknownTypeIsLeftUntouched)
{
  for (const std::string& schemaText : {schema("1.0.0", "songs.json"), schema("1.0"), std::string("x")})
  {
    SCOPED_TRACE(schemaText);
    const std::string json = R"({"$schema":")" + schemaText + R"(","stepArrangement":1})";
    rapidjson::Document document = parse(json);
    EXPECT_THROW(migrateDocument(document), std::runtime_error);
    EXPECT_EQ(compact(document), compact(parse(json)));
  }
  rapidjson::Document array = parse("[1]");
  EXPECT_THROW(migrateDocument(array), std::runtime_error);
  migrateDocument(migratorGraph(), array, "0.9.0", "1.7.0");
  EXPECT_EQ(compact(array), "[1]");
}

TEST(DocumentMigration, DeviceMigratorsConvertOnlyWhatTheyRecognise)
{
  using DeviceFunction = void (*)(JsonObject, ClipEnvelopeIndex&, JsonAllocator&);
  struct Case
  {
    const char* name;
    DeviceFunction migrate;
    const char* device;
    const char* expected;
  };
  const Case cases[] = {
      {"limiter linked", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":{"LinkChannels":true,"A":1}})",
       R"({"kind":"limiter","parameters":{"A":1,"LinkAmount":1.0}})"},
      {"limiter word with a capital", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":{"LinkChannels":"No"}})",
       R"({"kind":"limiter","parameters":{"LinkAmount":0.0}})"},
      {"limiter word in capitals", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":{"LinkChannels":"NONE"}})",
       R"({"kind":"limiter","parameters":{"LinkAmount":0.0}})"},
      {"limiter not a word", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":{"LinkChannels":"nope"}})", nullptr},
      {"limiter number", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":{"LinkChannels":3}})", nullptr},
      {"limiter object", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":{"LinkChannels":{"value":true}}})", nullptr},
      {"kind compared exactly", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"Limiter","parameters":{"LinkChannels":true}})", nullptr},
      {"kind not a string", convertLimiterLinkChannelsToLinkAmount, R"({"kind":1,"parameters":{"LinkChannels":true}})",
       nullptr},
      {"parameters not an object", convertLimiterLinkChannelsToLinkAmount,
       R"({"kind":"limiter","parameters":[{"LinkChannels":true}]})", nullptr},
      {"lofi tone only", removeDrumSamplerLofiParameters,
       R"({"kind":"drumCell","parameters":{"A":1,"Effect_LofiTone":2,"B":3,"C":4}})",
       R"({"kind":"drumCell","parameters":{"A":1,"B":3,"C":4}})"},
      {"lofi of another kind", removeDrumSamplerLofiParameters,
       R"({"kind":"drumRack","parameters":{"Effect_LofiAmount":2}})", nullptr},
      {"saturator boolean", convertSaturatorPostClipBoolToEum, R"({"kind":"saturator","parameters":{"PostClip":true}})",
       R"({"kind":"saturator","parameters":{"PostClip":"on"}})"},
      {"saturator string stays", convertSaturatorPostClipBoolToEum,
       R"({"kind":"saturator","parameters":{"PostClip":"true"}})", nullptr},
      {"saturator object", convertSaturatorPostClipBoolToEum,
       R"({"kind":"saturator","parameters":{"PostClip":{"value":"YES","presetValue":2,"id":7}}})",
       R"({"kind":"saturator","parameters":{"PostClip":{"value":"on","presetValue":2,"id":7}}})"},
      {"auto filter rate", removeAutoFilterHostVisualisationRateParameter,
       R"({"kind":"autoFilter","parameters":{"HostVisualisationRate":1,"HostVisualisationRate":2}})",
       R"({"kind":"autoFilter","parameters":{"HostVisualisationRate":2}})"},
      {"device state", renameDeviceStateToDeviceData, R"({"deviceState":1,"deviceData":2})",
       R"({"deviceData":1,"deviceData":2})"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    rapidjson::Document device = parse(c.device);
    ClipEnvelopeIndex none;
    c.migrate(device.GetObject(), none, device.GetAllocator());
    EXPECT_EQ(compact(device), c.expected != nullptr ? std::string(c.expected) : compact(parse(c.device)));
  }
}

TEST(DocumentMigration, TheEnvelopeIndexListsEnvelopesByParameterId)
{
  rapidjson::Document song = parse(R"({"tracks":[{"clipSlots":[{"clip":{"envelopes":[
      {"parameterId":4},{"parameterId":4.5},{"parameterId":4294967295},{"parameterId":-2}]}}]}],
      "masterTrack":{"clipSlots":[{"clip":{"envelopes":[{"parameterId":4,"n":2}]}}]}})");
  const ClipEnvelopeIndex index = getClipEnvelopesInAllTracks(song);
  ASSERT_EQ(index.size(), 2u);
  ASSERT_EQ(index.at(4).size(), 2u);
  EXPECT_EQ(compact(*index.at(4)[0]), R"({"parameterId":4})");
  EXPECT_EQ(compact(*index.at(4)[1]), R"({"parameterId":4,"n":2})");
  EXPECT_EQ(index.at(-2).size(), 1u);
}

TEST(DocumentMigrationDeathTest, ADeviceMigratorOnASongNeedsTheEnvelopeIndex)
{
  rapidjson::Document song = parse(R"({"tracks":[]})");
  std::optional<ClipEnvelopeIndex> none;
  VANTREL_EXPECT_ASSERTION_DEATH(
      applyMigrator(song, DocumentType::Song, none, DeviceMigrator{renameDeviceStateToDeviceData}),
      "ASSERT 'oAllClipEnvelopesInAllTracks.has_value\\(\\)': expression failed in file "
      "'shared/sorn-model/JsonDocumentLib/src/DocumentMigration.cpp:[0-9]+'");
}
