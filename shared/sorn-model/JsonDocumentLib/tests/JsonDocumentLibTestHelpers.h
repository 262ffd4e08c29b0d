#pragma once

#include "vantrel/json_document/DocumentMetadata.h"
#include "vantrel/json_utils/ParseUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdexcept>
#include <string>

namespace vantrel::json_document::testing
{

// A committed fixture, found from the source tree CTest names, or from the library's folder.
inline std::filesystem::path fixture(const std::string& name)
{
  const char* source = std::getenv("VANTREL_SOURCE_DIR");
  const std::filesystem::path inRepository = source != nullptr
                                                 ? std::filesystem::path(source) / "shared/sorn-model/JsonDocumentLib"
                                                 : std::filesystem::current_path();
  return inRepository / "tests/fixtures" / name;
}

inline rapidjson::Document parse(const std::string& text)
{
  json_utils::ParseResult result = json_utils::parseJson(text.data(), text.size());
  if (const auto* error = std::get_if<std::string>(&result))
    throw std::invalid_argument(*error + " in " + text);
  return std::move(std::get<rapidjson::Document>(result));
}

inline rapidjson::Document parseFixture(const std::string& name)
{
  std::ifstream in(fixture(name), std::ios::binary);
  if (!in)
    throw std::invalid_argument("missing fixture " + fixture(name).string());
  return parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// One line of JSON, member order included.
inline std::string compact(const rapidjson::Value& value)
{
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

inline std::string schema(const std::string& version, const std::string& file = "song.json")
{
  return schemaUriPrefix() + version + "/" + file;
}

} // namespace vantrel::json_document::testing
