#pragma once

// The "$schema" of song and device-preset documents: the schema URI the writers put at the top of a
// document, and the document type and format version the loaders and migrations read back from it.
//
// A schema URI is schemaUriPrefix(), a version of three numbers and "/song.json" or
// "/devicePreset.json". A document without "$schema" is of version 1.0.0: a song when it has
// "tracks", else a device preset. A "$schema" that is no string, longer than kMaxSchemaLength,
// or whose version numbers do not fit a signed 32-bit integer is read as an unknown document type.
// The patterns are made once and only read after; any thread may call these on its own documents,
// and none of them changes the document.

#include <array>
#include <cstddef>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <string_view>

namespace vantrel::json_document
{

enum class DocumentType
{
  Song = 0,
  DevicePreset = 1,
};

// Longer "$schema" texts are refused before any pattern sees them.
inline constexpr std::size_t kMaxSchemaLength = 1024;

// "http://<our host>/schema/song/", for both document types.
const std::string& schemaUriPrefix();
// The prefix inserted unescaped (its dots match any character), then the version and the type word.
const std::string& schemaRegex();

std::string schemaUri(std::string_view version, DocumentType type);
// The version documents are written with.
const std::string& currentVersion();

// Throw std::runtime_error "JSON document is not an object" for another root, and
// "Unknown document type <...>" for a "$schema" that does not match (documentType also for an
// unknown type word).
DocumentType documentType(const rapidjson::Value& document);
std::string documentVersion(const rapidjson::Value& document);
// The version of a schema URI, or nothing when it does not match the schema pattern.
std::optional<std::string> extractSchemaVersion(std::string_view uri);

// Major, minor and patch of "<n>.<n>.<n>"; nothing for any other text or a number beyond int32.
std::optional<std::array<int, 3>> versionAsInts(std::string_view version);
// True when the document's version is later than currentVersion(); throws as documentVersion does.
bool documentIsFromNewerVersion(const rapidjson::Value& document);

} // namespace vantrel::json_document
