#include "vantrel/uri_utils/UriUtils.h"

#include <gtest/gtest.h>
#include <random>

using vantrel::filesystem::path;
using vantrel::network::uri;
using namespace vantrel::uri_utils;

TEST(UriUtils, EncodesPathBytesOneByOne)
{
  struct Case
  {
    std::string text, encoded;
  };
  const Case cases[] = {
      {"a b%", "a%20b%25"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"/.@;=", "/.@;="},
      {"?#[]:+,&$!'()*", "%3F%23%5B%5D%3A%2B%2C%26%24%21%27%28%29%2A"},
      {"\xc3\xa9", "%C3%A9"},
      {std::string("\0\x7f", 2), "%00%7F"},
      {"", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(percentEncodePath(c.text), c.encoded);
    EXPECT_EQ(decode(c.encoded), c.text);
  }
}

TEST(UriUtils, DecodeAnswersNothingForMalformedEscapes)
{
  EXPECT_EQ(decode("%4"), std::nullopt);
  EXPECT_EQ(decode("%zz"), std::nullopt);
  EXPECT_EQ(decode("%2f"), "/");
  EXPECT_EQ(decode("a+b"), "a+b");
}

TEST(UriUtils, MakesFileUrisForAbsolutePathsAndReferencesForRelativeOnes)
{
  struct Case
  {
    std::string path, uri;
  };
  const Case cases[] = {
      {"/Users/me/a b.wav", "file:///Users/me/a%20b.wav"},
      {"Samples/a b.wav", "Samples/a%20b.wav"},
      {"", ""},
      {"/", "file:///"},
      {"//<vfs>/x", "file:////%3Cvfs%3E/x"},
      {"a:b", "a%3Ab"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.path);
    const uri made = fromPath(path(c.path));
    EXPECT_EQ(made.string(), c.uri);
    EXPECT_EQ(made.is_absolute(), !path(c.path).root_directory().empty());
  }
}

TEST(UriUtils, TurnsFileUrisOfThisHostAndReferencesBackIntoPaths)
{
  struct Case
  {
    std::string uri;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file://localhost/a%20b", "/a b"},
      {"file:///a%20b", "/a b"},
      {"file:///a%2Fb", "/a/b"},
      {"file:///a%20b?q=1#frag", "/a b"},
      {"Samples/kick%20one.wav", "Samples/kick one.wav"},
      {"file://server/a", std::nullopt},
      {"file:/tmp/x", std::nullopt},
      {"FILE:///a", std::nullopt},
      {"file://LOCALHOST/a", std::nullopt},
      {"urn:x", std::nullopt},
      {"http://localhost/a", std::nullopt},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.uri);
    const auto result = toPath(uri(c.uri));
    ASSERT_EQ(result.has_value(), c.path.has_value());
    if (result)
    {
      EXPECT_EQ(result->string(), *c.path);
    }
  }
  // A malformed escape never gets as far as toPath: the URI refuses it.
  EXPECT_THROW(uri("file:///a%2"), vantrel::network::uri_syntax_error);
}

TEST(UriUtils, PathsSurviveTheRoundTripThroughUris)
{
  std::vector<std::string> texts = {"/a b/c%d/\xc3\xa9.wav", "rel/x y", "/", "", "//<vfs>/lib/k.wav", "a:b/c", "?#"};
  const unsigned seed = 4242;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int i = 0; i < 500; ++i)
  {
    std::string text(random() % 12, '\0');
    for (char& c : text)
      c = static_cast<char>(random() % 256);
    if (text.starts_with("//") && path(text).root_directory().empty())
      continue; // a relative "//name" reads back as an authority
    texts.push_back(text);
  }
  for (const std::string& text : texts)
  {
    SCOPED_TRACE(::testing::PrintToString(text));
    const auto back = toPath(fromPath(path(text)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->string(), text);
  }
}
