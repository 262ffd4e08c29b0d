#include "vantrel/flip_model/DeviceIdentifier.h"

#include "detail/DeviceUri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <utility>

namespace vantrel::flip_model
{

namespace
{

using Category = DeviceIdentifier::Category;

struct CategoryInfo
{
  Category category;
  std::string_view text;
  FSignalType input;
  FSignalType output;
};

// In the order the grammar tries the texts.
constexpr std::array<CategoryInfo, 3> kCategories = {{
    {Category::kAudioEffect, "audiofx", FSignalType::kAudio, FSignalType::kAudio},
    {Category::kMidiEffect, "midifx", FSignalType::kMidi, FSignalType::kMidi},
    {Category::kInstrument, "instr", FSignalType::kMidi, FSignalType::kAudio},
}};

const CategoryInfo* infoOf(Category category)
{
  for (const CategoryInfo& info : kCategories)
    if (info.category == category)
      return &info;
  return nullptr;
}

bool isAsciiLetterOrDigit(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Removes `prefix` from the front of `text` when it is there.
bool consume(std::string_view& text, std::string_view prefix)
{
  if (!text.starts_with(prefix))
    return false;
  text.remove_prefix(prefix.size());
  return true;
}

} // namespace

namespace detail
{

std::optional<DeviceUriParts> scanDeviceUri(std::string_view text)
{
  DeviceUriParts parts;
  if (!consume(text, "device:"))
    return std::nullopt;

  const size_t vendorEnd = text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
  if (vendorEnd == 0 || vendorEnd == std::string_view::npos || text[vendorEnd] != ':')
    return std::nullopt;
  parts.vendor = text.substr(0, vendorEnd);
  text.remove_prefix(vendorEnd + 1);

  for (const CategoryInfo& info : kCategories)
  {
    if (text.starts_with(info.text) && text.substr(info.text.size()).starts_with(':'))
    {
      parts.category = text.substr(0, info.text.size());
      text.remove_prefix(info.text.size() + 1);
      break;
    }
  }
  if (parts.category.empty())
    return std::nullopt;

  const size_t classIdEnd = std::min(text.find_first_of("?#"), text.size());
  if (classIdEnd == 0)
    return std::nullopt;
  parts.classId = text.substr(0, classIdEnd);
  text.remove_prefix(classIdEnd);
  if (text.empty())
    return parts;

  // Only the query "?n=" with a name may follow, and no fragment.
  if (!consume(text, "?n=") || text.empty() || text.find('#') != std::string_view::npos)
    return std::nullopt;
  parts.name = text;
  return parts;
}

void percentEncode(std::ostream& out, std::string_view part, bool encodeSlash, bool encodeQuestion, bool encodeHash)
{
  static constexpr std::string_view kKept = "!$&'()*+,-.:;=[]_{|}~@";
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (const char c : part)
  {
    const bool kept = isAsciiLetterOrDigit(c) || kKept.find(c) != std::string_view::npos || (c == '/' && !encodeSlash)
                      || (c == '?' && !encodeQuestion) || (c == '#' && !encodeHash);
    if (kept)
    {
      out.put(c);
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    out.put('%').put(kHexDigits[byte >> 4]).put(kHexDigits[byte & 0xF]);
  }
}

std::string decodeString(std::string_view part)
{
  if (part.find('%') == std::string_view::npos)
    return std::string(part);
  std::string decoded;
  decoded.reserve(part.size());
  for (size_t i = 0; i < part.size(); ++i)
  {
    if (part[i] == '%' && i + 2 < part.size())
    {
      const char* const digits = part.data() + i + 1;
      unsigned value = 0;
      const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
      if (error == std::errc() && end == digits + 2)
      {
        decoded += static_cast<char>(value);
        i += 2;
        continue;
      }
    }
    decoded += part[i];
  }
  return decoded;
}

} // namespace detail

bool DeviceIdentifier::isValid() const
{
  return !vendor.empty() && !classId.empty() && category != Category::kUndefined;
}

std::string DeviceIdentifier::to_string() const
{
  const CategoryInfo* info = infoOf(category);
  if (vendor.empty() || classId.empty() || info == nullptr)
    return {};
  std::ostringstream out;
  out << "device:";
  const std::string path = vendor + ":" + std::string(info->text) + ":" + classId;
  detail::percentEncode(out, path, false, true, true);
  if (!name.empty())
  {
    out << "?n=";
    detail::percentEncode(out, name, false, false, true);
  }
  return std::move(out).str();
}

DeviceIdentifier makeDeviceIdentifier(std::string_view text)
{
  const std::optional<detail::DeviceUriParts> parts = detail::scanDeviceUri(text);
  if (!parts)
    return {};
  DeviceIdentifier identifier;
  identifier.vendor = detail::decodeString(parts->vendor);
  identifier.classId = detail::decodeString(parts->classId);
  if (parts->name)
    identifier.name = detail::decodeString(*parts->name);
  for (const CategoryInfo& info : kCategories)
    if (info.text == parts->category)
      identifier.category = info.category;
  return identifier;
}

FSignalType inputSignalType(const DeviceIdentifier& identifier)
{
  const CategoryInfo* info = infoOf(identifier.category);
  return info != nullptr ? info->input : FSignalType::kNone;
}

FSignalType outputSignalType(const DeviceIdentifier& identifier)
{
  const CategoryInfo* info = infoOf(identifier.category);
  return info != nullptr ? info->output : FSignalType::kNone;
}

std::ostream& operator<<(std::ostream& os, const DeviceIdentifier& identifier)
{
  return os << identifier.to_string();
}

} // namespace vantrel::flip_model
