#include "vantrel/uri_utils/UriUtils.h"

namespace vantrel::uri_utils
{

namespace
{

bool isKeptInPath(unsigned char c)
{
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  return std::string_view("-._~/@;=").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string percentEncodePath(std::string_view text)
{
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text)
  {
    const auto byte = static_cast<unsigned char>(c);
    if (isKeptInPath(byte))
    {
      encoded += c;
      continue;
    }
    encoded += '%';
    encoded += kHexDigits[byte >> 4];
    encoded += kHexDigits[byte & 0xf];
  }
  return encoded;
}

network::uri fromPath(const filesystem::path& p)
{
  const std::string encoded = percentEncodePath(p.string());
  if (!p.root_directory().empty())
    return network::uri::fromComponents("file", "", encoded);
  return network::uri::fromComponents(std::nullopt, std::nullopt, encoded);
}

std::optional<filesystem::path> toPath(const network::uri& u)
{
  if (u.has_scheme())
  {
    const auto host = u.host();
    if (*u.scheme() != "file" || !host || (!host->empty() && *host != "localhost"))
      return std::nullopt;
  }
  return filesystem::path(network::percentDecode(u.path()));
}

std::optional<std::string> decode(std::string_view text)
{
  try
  {
    return network::percentDecode(text);
  }
  catch (const network::percent_decoding_error&)
  {
    return std::nullopt;
  }
}

} // namespace vantrel::uri_utils
