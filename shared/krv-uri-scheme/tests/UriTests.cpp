#include "vantrel/network/Uri.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace vantrel::network;

namespace
{
std::string orNone(std::optional<std::string_view> component)
{
  return component ? "[" + std::string(*component) + "]" : "none";
}
} // namespace

TEST(Uri, SplitsIntoComponentsTellingAbsentFromEmpty)
{
  struct Case
  {
    std::string text, scheme, authority, host, path, query, fragment;
  };
  const Case cases[] = {
      {"file:///a%20b", "[file]", "[]", "[]", "/a%20b", "none", "none"},
      {"file:/tmp/x", "[file]", "none", "none", "/tmp/x", "none", "none"},
      {"file://localhost/a", "[file]", "[localhost]", "[localhost]", "/a", "none", "none"},
      {"http://me@host:8080/p?q=1#f", "[http]", "[me@host:8080]", "[host]", "/p", "[q=1]", "[f]"},
      {"http://[::1]:80/", "[http]", "[[::1]:80]", "[[::1]]", "/", "none", "none"},
      {"urn:x", "[urn]", "none", "none", "x", "none", "none"},
      {"vantrel:/packs/a", "[vantrel]", "none", "none", "/packs/a", "none", "none"},
      {"Samples/kick%20one.wav", "none", "none", "none", "Samples/kick%20one.wav", "none", "none"},
      {"", "none", "none", "none", "", "none", "none"},
      {"?#", "none", "none", "none", "", "[]", "[]"},
      {"//host", "none", "[host]", "[host]", "", "none", "none"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    std::error_code error;
    const uri u(c.text, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(u.string(), c.text);
    EXPECT_EQ(orNone(u.scheme()), c.scheme);
    EXPECT_EQ(orNone(u.authority()), c.authority);
    EXPECT_EQ(orNone(u.host()), c.host);
    EXPECT_EQ(u.path(), c.path);
    EXPECT_EQ(orNone(u.query()), c.query);
    EXPECT_EQ(orNone(u.fragment()), c.fragment);
    EXPECT_EQ(u.is_absolute(), c.scheme != "none");
  }
}

TEST(Uri, RefusesTextThatIsNoUriWithAnErrorCodeOrAnException)
{
  for (const std::string text : {"a b", "http://a/%zz", "1http:x", "http://[::1/", "<x>", "a\"b"})
  {
    SCOPED_TRACE(text);
    std::error_code error;
    const uri u(text, error);
    EXPECT_EQ(error, uri_error::invalid_syntax);
    EXPECT_TRUE(u.empty());
    EXPECT_THROW(uri{text}, uri_syntax_error);
  }
}

// RFC 3986, section 5.4: every normal and abnormal example against its base.
TEST(Uri, ResolvesTheReferenceExamplesOfTheStandard)
{
  const uri base("http://a/b/c/d;p?q");
  const std::pair<std::string, std::string> examples[] = {
      // Normal examples.
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"},
      {"g;x?y#s", "http://a/b/c/g;x?y#s"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../", "http://a/"},
      {"../../g", "http://a/g"},
      // Abnormal examples.
      {"../../../g", "http://a/g"},
      {"../../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {".g", "http://a/b/c/.g"},
      {"g..", "http://a/b/c/g.."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"./g/.", "http://a/b/c/g/"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g?y/../x", "http://a/b/c/g?y/../x"},
      {"g#s/./x", "http://a/b/c/g#s/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      {"http:g", "http:g"}, // the strict reading
  };
  for (const auto& [reference, target] : examples)
  {
    SCOPED_TRACE(reference);
    EXPECT_EQ(uri(reference).resolve(base).string(), target);
  }
}

TEST(Uri, ResolvesOnlyAgainstABaseWithAScheme)
{
  std::error_code error;
  const uri resolved = uri("g").resolve(uri("a/b"), error);
  EXPECT_EQ(error, uri_error::base_not_absolute);
  EXPECT_TRUE(resolved.empty());
  EXPECT_THROW(uri("g").resolve(uri("a/b")), uri_syntax_error);
  EXPECT_EQ(uri("Samples/k.wav").resolve(uri("file:///Songs/s/")).string(), "file:///Songs/s/Samples/k.wav");
}

TEST(Uri, ComposesFromComponents)
{
  EXPECT_EQ(uri::fromComponents("file", "", "/a%20b").string(), "file:///a%20b");
  EXPECT_EQ(uri::fromComponents("vantrel", std::nullopt, "/x").string(), "vantrel:/x");
  EXPECT_EQ(uri::fromComponents(std::nullopt, std::nullopt, "a/b").string(), "a/b");
  EXPECT_THROW(uri::fromComponents("file", "", "/a b"), uri_syntax_error);
  std::ostringstream stream;
  stream << uri("urn:x");
  EXPECT_EQ(stream.str(), "urn:x");
}

TEST(Uri, PercentDecodesOrRefusesMalformedEscapes)
{
  EXPECT_EQ(percentDecode("a%20b%2f%2F+%c3%A9"), "a b//+\xc3\xa9");
  EXPECT_EQ(percentDecode("%00"), std::string(1, '\0'));
  for (const std::string bad : {"%", "%4", "%zz", "a%g0", "%0g", "100%"})
  {
    SCOPED_TRACE(bad);
    EXPECT_THROW(percentDecode(bad), percent_decoding_error);
  }
}
