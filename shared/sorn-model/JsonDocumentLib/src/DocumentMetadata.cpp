#include "vantrel/json_document/DocumentMetadata.h"

#include "Regex.h"
#include "vantrel/debugging/Assert.h"

#include <charconv>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdexcept>

namespace vantrel::json_document
{

namespace
{

using Match = std::match_results<std::string_view::const_iterator>;

const std::regex& schemaPattern()
{
  static const std::regex pattern(schemaRegex());
  return pattern;
}

const std::regex& versionPattern()
{
  static const std::regex pattern(R"(^([0-9]+)\.([0-9]+)\.([0-9]+)$)");
  return pattern;
}

// libstdc++'s matcher recurses once per character, so overlong text never reaches it.
bool fullMatch(std::string_view text, Match& match, const std::regex& pattern)
{
  return text.size() <= kMaxSchemaLength && std::regex_match(text.begin(), text.end(), match, pattern);
}

struct SchemaParts
{
  std::string version;
  std::string typeWord;
};

// Only versions whose numbers are all int32 count as a match, so every version read from a
// document can be compared.
std::optional<SchemaParts> matchSchema(std::string_view schema)
{
  Match match;
  if (!fullMatch(schema, match, schemaPattern()))
    return std::nullopt;
  SchemaParts parts{match[1].str(), match[2].str()};
  if (!versionAsInts(parts.version))
    return std::nullopt;
  return parts;
}

// The text inside "Unknown document type <...>": the string, or the JSON text of another value.
std::string schemaText(const rapidjson::Value& schema)
{
  if (schema.IsString())
    return std::string(schema.GetString(), schema.GetStringLength());
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  schema.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

[[noreturn]] void throwUnknownDocumentType(const rapidjson::Value& schema)
{
  throw std::runtime_error("Unknown document type <" + schemaText(schema) + ">");
}

std::optional<SchemaParts> matchSchema(const rapidjson::Value& schema)
{
  if (!schema.IsString())
    return std::nullopt;
  return matchSchema(std::string_view(schema.GetString(), schema.GetStringLength()));
}

void requireObject(const rapidjson::Value& document)
{
  if (!document.IsObject())
    throw std::runtime_error("JSON document is not an object");
}

} // namespace

const std::string& schemaUriPrefix()
{
  static const std::string prefix = "http://schema.vantrel.io/schema/song/";
  return prefix;
}

const std::string& schemaRegex()
{
  static const std::string pattern = "^" + schemaUriPrefix() + R"(([0-9]+\.[0-9]+\.[0-9]+)/([A-Za-z]+).json$)";
  return pattern;
}

std::string schemaUri(std::string_view version, DocumentType type)
{
  std::string uri = schemaUriPrefix();
  uri += version;
  switch (type)
  {
  case DocumentType::Song:
    return uri + "/song.json";
  case DocumentType::DevicePreset:
    return uri + "/devicePreset.json";
  }
  VANTREL_ASSERT_FALSE();
}

const std::string& currentVersion()
{
  static const std::string version = "1.7.3";
  return version;
}

DocumentType documentType(const rapidjson::Value& document)
{
  requireObject(document);
  auto schema = document.FindMember("$schema");
  if (schema == document.MemberEnd())
    return document.HasMember("tracks") ? DocumentType::Song : DocumentType::DevicePreset;
  if (const auto parts = matchSchema(schema->value))
  {
    if (parts->typeWord == "song")
      return DocumentType::Song;
    if (parts->typeWord == "devicePreset")
      return DocumentType::DevicePreset;
  }
  throwUnknownDocumentType(schema->value);
}

std::optional<std::string> extractSchemaVersion(std::string_view uri)
{
  if (auto parts = matchSchema(uri))
    return std::move(parts->version);
  return std::nullopt;
}

std::string documentVersion(const rapidjson::Value& document)
{
  requireObject(document);
  auto schema = document.FindMember("$schema");
  if (schema == document.MemberEnd())
    return "1.0.0";
  if (auto parts = matchSchema(schema->value))
    return std::move(parts->version);
  throwUnknownDocumentType(schema->value);
}

std::optional<std::array<int, 3>> versionAsInts(std::string_view version)
{
  Match match;
  if (!fullMatch(version, match, versionPattern()))
    return std::nullopt;
  std::array<int, 3> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i)
  {
    const auto& group = match[static_cast<int>(i) + 1];
    const char* first = &*group.first;
    const char* last = first + group.length();
    if (std::from_chars(first, last, numbers[i]).ec != std::errc())
      return std::nullopt;
  }
  return numbers;
}

bool documentIsFromNewerVersion(const rapidjson::Value& document)
{
  const auto oDocVersion = versionAsInts(documentVersion(document));
  const auto oThisVersion = versionAsInts(currentVersion());
  VANTREL_ASSERT(oDocVersion.has_value());
  VANTREL_ASSERT(oThisVersion.has_value());
  return *oThisVersion < *oDocVersion;
}

} // namespace vantrel::json_document
