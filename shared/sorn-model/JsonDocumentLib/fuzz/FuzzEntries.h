#pragma once

// What the fuzz target runs on each input, shared with the test that replays the committed corpus.
// It answers false when two readings of the same bytes disagree; a crash, a leak or an abort is
// found by the sanitizers.

#include "vantrel/json_document/DocumentMetadata.h"
#include "vantrel/json_document/DocumentMigration.h"
#include "vantrel/json_utils/ParseUtils.h"

#include <cstddef>
#include <cstdint>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdexcept>
#include <string>

namespace json_document_fuzz
{

inline std::string compactText(const rapidjson::Value& value)
{
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The filtered loader keeps only "$schema", "metadata" and the first track, reading the text with
// default precision; it must accept exactly what the whole-document parser accepts when neither a
// byte-order mark nor a zero byte tells them apart.
inline bool filteredAgrees(const std::string& text, bool parsed)
{
  namespace json_utils = vantrel::json_utils;
  const json_utils::FilterPaths filters = {{"$schema"}, {"metadata"}, {"tracks", std::uint64_t{0}, "devices"}};
  bool loaded = true;
  try
  {
    const rapidjson::Document partial = json_utils::loadFilteredJsonDom(text.c_str(), filters);
    compactText(partial);
  }
  catch (const std::runtime_error&)
  {
    loaded = false;
  }
  const bool comparable =
      text.find('\0') == std::string::npos
      && (text.empty()
          || (static_cast<unsigned char>(text[0]) != 0xEF && static_cast<unsigned char>(text[0]) != 0xBB
              && static_cast<unsigned char>(text[0]) != 0xBF));
  return !comparable || loaded == parsed;
}

// Reads the document's type and version, migrates it, and checks that what is written reads back
// as the same document.
inline bool readDocument(rapidjson::Document& document)
{
  namespace json_document = vantrel::json_document;
  namespace json_utils = vantrel::json_utils;
  try
  {
    json_document::documentType(document);
    json_document::documentIsFromNewerVersion(document);
  }
  catch (const std::runtime_error&)
  {
  }
  try
  {
    json_document::migrateDocument(document);
  }
  catch (const std::runtime_error&)
  {
  }
  const std::string written = json_utils::writeJson(document);
  json_utils::ParseResult again = json_utils::parseJson(written.data(), written.size());
  const auto* reread = std::get_if<rapidjson::Document>(&again);
  return reread != nullptr && compactText(*reread) == compactText(document);
}

inline bool readJson(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  vantrel::json_utils::ParseResult result = vantrel::json_utils::parseJson(text.data(), text.size());
  auto* document = std::get_if<rapidjson::Document>(&result);
  if (!filteredAgrees(text, document != nullptr))
    return false;
  return document == nullptr || readDocument(*document);
}

} // namespace json_document_fuzz
