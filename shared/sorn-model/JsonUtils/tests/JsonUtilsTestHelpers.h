#pragma once

#include <filesystem>
#include <fstream>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>
#include <string_view>

namespace vantrel::json_utils::testing
{

// One line of JSON, to compare results as text (member order included).
inline std::string compact(const rapidjson::Value& value)
{
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

inline void writeBytes(const std::filesystem::path& p, std::string_view bytes)
{
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string nested(std::size_t depth)
{
  return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace vantrel::json_utils::testing
