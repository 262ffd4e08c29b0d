#include "vantrel/network/Uri.h"

#include "vantrel/debugging/Assert.h"

#include <memory>
#include <ostream>
#include <uriparser/Uri.h>

namespace vantrel::network
{

namespace
{

class UriCategory : public std::error_category
{
public:
  const char* name() const noexcept override { return "uri"; }
  std::string message(int code) const override
  {
    switch (static_cast<uri_error>(code))
    {
    case uri_error::invalid_syntax:
      return "invalid URI syntax";
    case uri_error::base_not_absolute:
      return "the base of a reference resolution has no scheme";
    }
    return "unknown URI error";
  }
};

int hexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A parsed uriparser URI that frees its members on the way out.
struct ParsedUri
{
  UriUriA uri{};
  bool valid = false;

  ParsedUri() = default;
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  ~ParsedUri()
  {
    if (valid)
      uriFreeUriMembersA(&uri);
  }

  bool parse(std::string_view text)
  {
    const char* errorPos = nullptr;
    valid = uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) == URI_SUCCESS;
    return valid;
  }
};

std::string toText(const UriUriA& parsed)
{
  int required = 0;
  if (uriToStringCharsRequiredA(&parsed, &required) != URI_SUCCESS)
    VANTREL_ASSERT_FALSE();
  std::string text(static_cast<std::size_t>(required) + 1, '\0');
  int written = 0;
  if (uriToStringA(text.data(), &parsed, required + 1, &written) != URI_SUCCESS)
    VANTREL_ASSERT_FALSE();
  text.resize(static_cast<std::size_t>(written) - 1);
  return text;
}

} // namespace

const std::error_category& uri_category()
{
  static const UriCategory category;
  return category;
}

std::error_code make_error_code(uri_error error)
{
  return {static_cast<int>(error), uri_category()};
}

std::string percentDecode(std::string_view text)
{
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    if (text[i] != '%')
    {
      decoded += text[i];
      continue;
    }
    const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0)
      throw percent_decoding_error("malformed percent escape at offset " + std::to_string(i) + " of \""
                                   + std::string(text) + "\"");
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

uri::uri(std::string_view text)
{
  std::error_code error;
  *this = uri(text, error);
  if (error)
    throw uri_syntax_error(error);
}

uri::uri(std::string_view text, std::error_code& error)
{
  ParsedUri parsed;
  if (!parsed.parse(text))
  {
    error = uri_error::invalid_syntax;
    return;
  }
  error.clear();
  mText = text;
  split();
}

uri uri::fromComponents(std::optional<std::string_view> scheme, std::optional<std::string_view> authority,
                        std::string_view path)
{
  std::string text;
  if (scheme)
    text.append(*scheme).append(":");
  if (authority)
    text.append("//").append(*authority);
  text.append(path);
  return uri(text);
}

// Splits the (already validated) text as RFC 3986 appendix B does:
// ^(([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\?([^#]*))?(#(.*))?
void uri::split()
{
  const std::string_view text(mText);
  std::size_t pos = 0;
  const std::size_t schemeEnd = text.find_first_of(":/?#");
  if (schemeEnd != std::string_view::npos && schemeEnd > 0 && text[schemeEnd] == ':')
  {
    mScheme = {true, 0, schemeEnd};
    pos = schemeEnd + 1;
  }
  if (text.substr(pos, 2) == "//")
  {
    const std::size_t start = pos + 2;
    const std::size_t end = std::min(text.find_first_of("/?#", start), text.size());
    mAuthority = {true, start, end - start};
    pos = end;
  }
  const std::size_t pathEnd = std::min(text.find_first_of("?#", pos), text.size());
  mPath = {true, pos, pathEnd - pos};
  pos = pathEnd;
  if (pos < text.size() && text[pos] == '?')
  {
    const std::size_t end = std::min(text.find('#', pos), text.size());
    mQuery = {true, pos + 1, end - pos - 1};
    pos = end;
  }
  if (pos < text.size() && text[pos] == '#')
    mFragment = {true, pos + 1, text.size() - pos - 1};
}

std::optional<std::string_view> uri::view(const Range& range) const
{
  if (!range.present)
    return std::nullopt;
  return std::string_view(mText).substr(range.start, range.size);
}

std::optional<std::string_view> uri::host() const
{
  auto hostPart = authority();
  if (!hostPart)
    return std::nullopt;
  if (const std::size_t at = hostPart->rfind('@'); at != std::string_view::npos)
    hostPart->remove_prefix(at + 1);
  // A port follows the last ":", unless that ":" belongs to a bracketed IP literal.
  const std::size_t colon = hostPart->rfind(':');
  if (colon != std::string_view::npos && hostPart->find(']', colon) == std::string_view::npos)
    hostPart->remove_suffix(hostPart->size() - colon);
  return hostPart;
}

uri uri::resolve(const uri& base, std::error_code& error) const
{
  if (!base.has_scheme())
  {
    error = uri_error::base_not_absolute;
    return {};
  }
  ParsedUri reference;
  ParsedUri absoluteBase;
  // Both texts were validated when they were parsed.
  const bool bothParsed = reference.parse(mText) && absoluteBase.parse(base.mText);
  VANTREL_ASSERT(bothParsed);
  ParsedUri resolved;
  resolved.valid =
      uriAddBaseUriExA(&resolved.uri, &reference.uri, &absoluteBase.uri, URI_RESOLVE_STRICTLY) == URI_SUCCESS;
  VANTREL_ASSERT(resolved.valid);
  error.clear();
  return uri(toText(resolved.uri), error);
}

uri uri::resolve(const uri& base) const
{
  std::error_code error;
  uri resolved = resolve(base, error);
  if (error)
    throw uri_syntax_error(error);
  return resolved;
}

std::ostream& operator<<(std::ostream& stream, const uri& u)
{
  return stream << u.string();
}

} // namespace vantrel::network
