#pragma once

// A URI or relative reference (RFC 3986), held as its text.
//
// Parsing validates the whole text; the components are views into it, and a
// component that is absent (no scheme, no authority, no query, no fragment) is
// told apart from one that is present but empty ("file:///a" has an empty
// authority, "file:/a" none). Reference resolution follows RFC 3986 section 5.

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace vantrel::network
{

enum class uri_error
{
  invalid_syntax = 1, // the text is not a URI or relative reference
  base_not_absolute,  // a reference can only be resolved against a URI with a scheme
};

const std::error_category& uri_category();
std::error_code make_error_code(uri_error error);

// Thrown by the parsing constructor and by resolve on text that is not a URI.
class uri_syntax_error : public std::system_error
{
public:
  explicit uri_syntax_error(std::error_code code) : std::system_error(code) {}
};

// Thrown when percent-decoding meets a "%" without two hexadecimal digits after it.
class percent_decoding_error : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// Replaces every "%" and the two hexadecimal digits after it (either case) by the
// byte they spell; every other byte stays as it is ("+" included).
// Throws percent_decoding_error on a malformed escape.
std::string percentDecode(std::string_view text);

class uri
{
public:
  // The empty relative reference.
  uri() = default;
  // Throws uri_syntax_error when `text` is not a URI or relative reference.
  explicit uri(std::string_view text);
  // Sets `error` (and gives the empty reference) instead of throwing.
  uri(std::string_view text, std::error_code& error);

  // Composes a URI from its components (RFC 3986 section 5.3) and parses it;
  // the components must already be percent-encoded.
  // Throws uri_syntax_error when they do not make a valid URI.
  static uri fromComponents(std::optional<std::string_view> scheme, std::optional<std::string_view> authority,
                            std::string_view path);

  const std::string& string() const { return mText; }
  bool empty() const { return mText.empty(); }

  std::optional<std::string_view> scheme() const { return view(mScheme); }
  std::optional<std::string_view> authority() const { return view(mAuthority); }
  // The host of the authority, without user information and port.
  std::optional<std::string_view> host() const;
  std::string_view path() const { return *view(mPath); }
  std::optional<std::string_view> query() const { return view(mQuery); }
  std::optional<std::string_view> fragment() const { return view(mFragment); }

  bool has_scheme() const { return mScheme.present; }
  bool has_authority() const { return mAuthority.present; }
  // A URI with a scheme; anything else is a relative reference.
  bool is_absolute() const { return has_scheme(); }

  // This reference resolved against `base`, which must have a scheme.
  uri resolve(const uri& base, std::error_code& error) const;
  // Throws uri_syntax_error when `base` has no scheme.
  uri resolve(const uri& base) const;

  friend bool operator==(const uri& left, const uri& right) { return left.mText == right.mText; }

private:
  struct Range
  {
    bool present = false;
    std::size_t start = 0;
    std::size_t size = 0;
  };

  std::optional<std::string_view> view(const Range& range) const;
  void split();

  std::string mText;
  Range mScheme, mAuthority, mPath{true, 0, 0}, mQuery, mFragment;
};

// Writes the URI's text.
std::ostream& operator<<(std::ostream& stream, const uri& u);

} // namespace vantrel::network

template <>
struct std::is_error_code_enum<vantrel::network::uri_error> : std::true_type
{
};
