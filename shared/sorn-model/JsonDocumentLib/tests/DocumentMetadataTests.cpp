#include "JsonDocumentLibTestHelpers.h"
#include "vantrel/json_document/DocumentMetadata.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>

using namespace vantrel::json_document;
using namespace vantrel::json_document::testing;

namespace
{
template <typename Read>
std::string outcome(Read&& read)
{
  try
  {
    return read();
  }
  catch (const std::runtime_error& e)
  {
    return std::string("error: ") + e.what();
  }
}

std::string typeName(DocumentType type)
{
  return type == DocumentType::Song ? "song" : "devicePreset";
}

std::string withSchema(const std::string& schemaText)
{
  rapidjson::Document document(rapidjson::kObjectType);
  document.AddMember("$schema", rapidjson::Value(schemaText.c_str(), document.GetAllocator()), document.GetAllocator());
  return compact(document);
}
} // namespace

TEST(DocumentMetadata, SchemaUrisNameTheVersionAndTheDocumentType)
{
  EXPECT_EQ(schemaUriPrefix().rfind("http://", 0), 0u);
  EXPECT_EQ(schemaUriPrefix().substr(schemaUriPrefix().size() - 13), "/schema/song/");
  EXPECT_EQ(schemaUri("1.7.3", DocumentType::Song), schemaUriPrefix() + "1.7.3/song.json");
  EXPECT_EQ(schemaUri("1.7.3", DocumentType::DevicePreset), schemaUriPrefix() + "1.7.3/devicePreset.json");
  EXPECT_EQ(currentVersion(), "1.7.3");
  EXPECT_EQ(extractSchemaVersion(schemaUri(currentVersion(), DocumentType::DevicePreset)), currentVersion());
}

TEST(DocumentMetadata, TypeAndVersionAreReadFromTheSchema)
{
  std::string dotsReplaced = schemaUriPrefix();
  std::replace(dotsReplaced.begin(), dotsReplaced.end(), '.', 'x');
  const std::string longVersion(100000, '7');
  struct Case
  {
    const char* name;
    std::string json;
    std::string type;
    std::string version;
  };
  const auto unknown = [](const std::string& text) { return "error: Unknown document type <" + text + ">"; };
  const std::string notObject = "error: JSON document is not an object";
  const Case cases[] = {
      {"device preset", withSchema(schema("1.2.0", "devicePreset.json")), "devicePreset", "1.2.0"},
      {"song", withSchema(schema("0.9.0")), "song", "0.9.0"},
      {"two numbers", withSchema(schema("1.2")), unknown(schema("1.2")), unknown(schema("1.2"))},
      {"another host", withSchema("http://example.org/schema/song/1.2.0/song.json"),
       unknown("http://example.org/schema/song/1.2.0/song.json"),
       unknown("http://example.org/schema/song/1.2.0/song.json")},
      {"plural", withSchema(schema("1.2.0", "songs.json")), unknown(schema("1.2.0", "songs.json")), "1.2.0"},
      {"capital", withSchema(schema("1.2.0", "Song.json")), unknown(schema("1.2.0", "Song.json")), "1.2.0"},
      {"every dot of the pattern matches any character", withSchema(dotsReplaced + "1.2.0/song_json"), "song", "1.2.0"},
      {"no match is a search", withSchema(" " + schema("1.2.0")), unknown(" " + schema("1.2.0")),
       unknown(" " + schema("1.2.0"))},
      {"a schema that is no string", R"({"$schema":5,"tracks":[]})", unknown("5"), unknown("5")},
      {"the first schema counts", R"({"$schema":")" + schema("1.1.0") + R"(","$schema":"x"})", "song", "1.1.0"},
      {"no schema with tracks", R"({"tracks":null})", "song", "1.0.0"},
      {"no schema, no tracks", "{}", "devicePreset", "1.0.0"},
      {"an array", "[]", notObject, notObject},
      {"a number", "1", notObject, notObject},
      {"largest version number", withSchema(schema("2147483647.0.0")), "song", "2147483647.0.0"},
      {"version number beyond int32", withSchema(schema("1.2147483648.0")), unknown(schema("1.2147483648.0")),
       unknown(schema("1.2147483648.0"))},
      {"overlong version", withSchema(schema(longVersion + ".0.0")), unknown(schema(longVersion + ".0.0")),
       unknown(schema(longVersion + ".0.0"))},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const rapidjson::Document document = parse(c.json);
    EXPECT_EQ(outcome([&] { return typeName(documentType(document)); }), c.type);
    EXPECT_EQ(outcome([&] { return documentVersion(document); }), c.version);
  }
}

TEST(DocumentMetadata, NewerVersionsCompareNumberByNumber)
{
  const std::pair<const char*, bool> cases[] = {
      {"1.7.3", false}, {"1.7.0", false}, {"0.9.0", false},         {"1.7.4", true},
      {"1.10.0", true}, {"2.0.0", true},  {"2147483647.0.0", true}, {"01.07.03", false},
  };
  for (const auto& [version, newer] : cases)
  {
    SCOPED_TRACE(version);
    EXPECT_EQ(documentIsFromNewerVersion(parse(withSchema(schema(version)))), newer);
  }
  EXPECT_FALSE(documentIsFromNewerVersion(parse("{}")));
  EXPECT_THROW(documentIsFromNewerVersion(parse(withSchema(schema("9.9.99999999999")))), std::runtime_error);
  EXPECT_THROW(documentIsFromNewerVersion(parse("[]")), std::runtime_error);
}

TEST(DocumentMetadata, VersionsReadAsThreeNumbers)
{
  using Numbers = std::optional<std::array<int, 3>>;
  const std::pair<std::string, Numbers> cases[] = {
      {"01.02.03", std::array{1, 2, 3}},
      {"1.7.3", std::array{1, 7, 3}},
      {"2147483647.0.0", std::array{2147483647, 0, 0}},
      {"1.7", std::nullopt},
      {"1.7.3 ", std::nullopt},
      {"-1.0.0", std::nullopt},
      {"1.2147483648.0", std::nullopt},
      {"", std::nullopt},
      {std::string(100000, '1') + ".0.0", std::nullopt},
  };
  for (const auto& [text, numbers] : cases)
  {
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_EQ(versionAsInts(text), numbers);
  }
}

TEST(DocumentMetadataDeathTest, ASchemaOfNoKnownTypeIsAContractFailure)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      schemaUri("1.0.0", static_cast<DocumentType>(2)),
      "ASSERT 'false': expression failed in file 'shared/sorn-model/JsonDocumentLib/src/DocumentMetadata.cpp:[0-9]+'");
}
