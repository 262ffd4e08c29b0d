#include "vantrel/filesystem/Path.h"

#include <boost/filesystem/path.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <unordered_set>
#include <vector>

using vantrel::filesystem::path;

namespace
{

std::vector<std::string> elementsOf(const path& p)
{
  std::vector<std::string> elements;
  for (const path& element : p)
    elements.push_back(element.string());
  return elements;
}

std::vector<std::string> elementsBackwardsOf(const path& p)
{
  std::vector<std::string> elements;
  for (auto it = p.end(); it != p.begin();)
    elements.insert(elements.begin(), (--it)->string());
  return elements;
}

std::string quoted(const path& p)
{
  std::ostringstream stream;
  stream << p;
  return stream.str();
}

} // namespace

TEST(Path, DecomposesByTheGrammar)
{
  struct Case
  {
    std::string text, rootName, rootDirectory, rootPath, relativePath, parent, filename, stem, extension;
  };
  const Case cases[] = {
      {"", "", "", "", "", "", "", "", ""},
      {"/", "", "/", "/", "", "", "/", "/", ""},
      {"a", "", "", "", "a", "", "a", "a", ""},
      {"/a", "", "/", "/", "a", "/", "a", "a", ""},
      {"/a/b", "", "/", "/", "a/b", "/a", "b", "b", ""},
      {"/a/b/", "", "/", "/", "a/b/", "/a/b", ".", ".", ""},
      {"a/b/", "", "", "", "a/b/", "a/b", ".", ".", ""},
      {"a//b", "", "", "", "a//b", "a", "b", "b", ""},
      {"a/b//", "", "", "", "a/b//", "a/b", ".", ".", ""},
      {"//", "//", "", "//", "", "", "//", "//", ""},
      {"///", "", "/", "/", "", "", "/", "/", ""},
      {"///a", "", "/", "/", "a", "/", "a", "a", ""},
      {"//server", "//server", "", "//server", "", "", "//server", "//server", ""},
      {"//<vfs>", "//<vfs>", "", "//<vfs>", "", "", "//<vfs>", "//<vfs>", ""},
      {"//<vfs>/", "//<vfs>", "/", "//<vfs>/", "", "//<vfs>", "/", "/", ""},
      {"//<vfs>/a", "//<vfs>", "/", "//<vfs>/", "a", "//<vfs>/", "a", "a", ""},
      {"//<vfs>/a/b", "//<vfs>", "/", "//<vfs>/", "a/b", "//<vfs>/a", "b", "b", ""},
      {"//<vfs>//a", "//<vfs>", "/", "//<vfs>/", "a", "//<vfs>/", "a", "a", ""},
      {"a.tar.gz", "", "", "", "a.tar.gz", "", "a.tar.gz", "a.tar", ".gz"},
      {"/x/.profile", "", "/", "/", "x/.profile", "/x", ".profile", "", ".profile"},
      {"a.", "", "", "", "a.", "", "a.", "a", "."},
      {"..", "", "", "", "..", "", "..", "..", ""},
      {"/a/.", "", "/", "/", "a/.", "/a", ".", ".", ""},
      {"dir.d/file", "", "", "", "dir.d/file", "dir.d", "file", "file", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const path p(c.text);
    EXPECT_EQ(p.root_name().string(), c.rootName);
    EXPECT_EQ(p.root_directory().string(), c.rootDirectory);
    EXPECT_EQ(p.root_path().string(), c.rootPath);
    EXPECT_EQ(p.relative_path().string(), c.relativePath);
    EXPECT_EQ(p.parent_path().string(), c.parent);
    EXPECT_EQ(p.filename().string(), c.filename);
    EXPECT_EQ(p.stem().string(), c.stem);
    EXPECT_EQ(p.extension().string(), c.extension);
  }
}

TEST(Path, IteratesElementsForwardAndBackwardAlike)
{
  struct Case
  {
    std::string text;
    std::vector<std::string> elements;
  };
  const Case cases[] = {
      {"", {}},
      {"/", {"/"}},
      {"///", {"/"}},
      {"/a/b/", {"/", "a", "b", "."}},
      {"a//b", {"a", "b"}},
      {"a/b//", {"a", "b", "."}},
      {"//<vfs>", {"//<vfs>"}},
      {"//<vfs>/", {"//<vfs>", "/"}},
      {"//<vfs>/a", {"//<vfs>", "/", "a"}},
      {"//<vfs>//a//b/", {"//<vfs>", "/", "a", "b", "."}},
      {"///a//b", {"/", "a", "b"}},
      {"//", {"//"}},
      {"../a/./", {"..", "a", ".", "."}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(elementsOf(path(c.text)), c.elements);
    EXPECT_EQ(elementsBackwardsOf(path(c.text)), c.elements);
  }
}

TEST(Path, RebuildsFromAnElementRangeByJoining)
{
  struct Case
  {
    std::string text, rebuilt;
  };
  const Case cases[] = {
      {"", ""}, {"/a/b", "/a/b"}, {"//<vfs>/x", "//<vfs>/x"}, {"a/b/", "a/b/."}, {"a//b", "a/b"}, {"///a", "/a"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const path p(c.text);
    EXPECT_EQ(path(p.begin(), p.end()).string(), c.rebuilt);
  }
  const path p("/a/b/c");
  EXPECT_EQ(path(std::next(p.begin()), std::prev(p.end())).string(), "a/b");
}

TEST(Path, JoinsWithoutEverDiscardingTheLeftSide)
{
  struct Case
  {
    std::string left, right, joined;
  };
  const Case cases[] = {
      {"/x", "/y", "/x/y"},
      {"a/", "b", "a/b"},
      {"", "b", "b"},
      {"a", "", "a"},
      {"a", "b", "a/b"},
      {"/", "a", "/a"},
      {"//<vfs>", "/a", "//<vfs>/a"},
      {"//<vfs>", "a", "//<vfs>/a"},
      {"a/", "/b", "a//b"},
      {"", "", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.left + " / " + c.right);
    EXPECT_EQ((path(c.left) / path(c.right)).string(), c.joined);
    path appended(c.left);
    appended /= path(c.right);
    EXPECT_EQ(appended.string(), c.joined);
  }
  path self("a");
  self /= self;
  EXPECT_EQ(self.string(), "a/a");
}

TEST(Path, DiffersFromStdFilesystemWhereTheVersionThreeRulesSaySo)
{
  // std::filesystem replaces the left side with an absolute right side and shows
  // a trailing separator as an empty file name; these paths do neither.
  EXPECT_EQ((std::filesystem::path("/x") / "/y").string(), "/y");
  EXPECT_EQ((path("/x") / path("/y")).string(), "/x/y");
  EXPECT_EQ(std::filesystem::path("/a/b/").filename().string(), "");
  EXPECT_EQ(path("/a/b/").filename().string(), ".");
  EXPECT_EQ(std::filesystem::path("/a/b/").lexically_normal().string(), "/a/b/");
  EXPECT_EQ(path("/a/b/").lexically_normal().string(), "/a/b/.");
  EXPECT_EQ(std::filesystem::path("//<vfs>/a").root_name().string(), "");
  EXPECT_EQ(path("//<vfs>/a").root_name().string(), "//<vfs>");
}

TEST(Path, NormalisesByTheVersionThreeRules)
{
  struct Case
  {
    std::string text, normal;
  };
  const Case cases[] = {
      {"", ""},
      {"/a/./b/../c", "/a/c"},
      {"/a/b/", "/a/b/."},
      {"/a/b/.", "/a/b/."},
      {"a/..", "."},
      {"a/../", "./."},
      {"../a", "../a"},
      {"/..", "/.."},
      {"/../a", "/../a"},
      {"a/../..", ".."},
      {"../..", "../.."},
      {"a/b/../../..", ".."},
      {".", "."},
      {"./", "./."},
      {"./a", "a"},
      {"a//b///c", "a/b/c"},
      {"///a", "/a"},
      {"/a/..", "/"},
      {"/a/../", "/."},
      {"//<vfs>/a/../b", "//<vfs>/b"},
      {"//<vfs>/a/..", "//<vfs>/"},
      {"//<vfs>", "//<vfs>"},
      {".x/..", "."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(path(c.text).lexically_normal().string(), c.normal);
  }
}

TEST(Path, ComparesElementByElement)
{
  struct Case
  {
    std::string left, right;
    int order;
  };
  const Case cases[] = {
      {"a//b", "a/b", 0},    {"a/b", "a/b/", -1}, {"a/b", "a/c", -1},
      {"/a", "a", -1},       {"A", "a", -1},      {"", "", 0},
      {"", "a", -1},         {"a/b/c", "a/b", 1}, {"//<vfs>//x", "//<vfs>/x", 0},
      {"a\xff", "a\x01", 1}, {"ab", "a/b", 1},    {"zzz", "a/b/c/d/e", 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.left + " <=> " + c.right);
    EXPECT_EQ(path(c.left).compare(path(c.right)), c.order);
    EXPECT_EQ(path(c.right).compare(path(c.left)), -c.order);
    EXPECT_EQ(path(c.left) == path(c.right), c.order == 0);
    EXPECT_EQ(path(c.left) < path(c.right), c.order < 0);
  }
}

TEST(Path, HashesAgreeWithComparison)
{
  EXPECT_EQ(path().hash_value(), 0u);
  // Spellings that compare equal must land in the same bucket.
  const std::vector<std::pair<std::string, std::string>> equals = {
      {"a//b", "a/b"}, {"//<vfs>//x//", "//<vfs>/x/"}, {"///a", "/a"}};
  for (const auto& [left, right] : equals)
  {
    SCOPED_TRACE(left);
    ASSERT_EQ(path(left), path(right));
    EXPECT_EQ(path(left).hash_value(), path(right).hash_value());
    EXPECT_EQ(std::hash<path>{}(path(left)), path(right).hash_value());
  }

  // Random paths over a tiny alphabet collide often in compare; the hash must follow.
  const unsigned seed = 20261217;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const char alphabet[] = {'/', '/', 'a', 'b', '.'};
  std::vector<path> paths;
  for (int i = 0; i < 400; ++i)
  {
    std::string text;
    const int length = static_cast<int>(random() % 7);
    for (int j = 0; j < length; ++j)
      text += alphabet[random() % sizeof(alphabet)];
    paths.emplace_back(text);
  }
  for (const path& left : paths)
  {
    for (const path& right : paths)
    {
      if (left.compare(right) == 0)
      {
        ASSERT_EQ(left.hash_value(), right.hash_value()) << left << " " << right;
      }
    }
  }

  std::unordered_set<path> set = {path("a/b"), path("a//b"), path("a/b/")};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Path, StreamsQuotedWithAmpersandEscapes)
{
  EXPECT_EQ(quoted(path("/a b/c")), "\"/a b/c\"");
  EXPECT_EQ(quoted(path("say \"hi\" & go")), "\"say &\"hi&\" && go\"");
  EXPECT_EQ(quoted(path()), "\"\"");
}

TEST(Path, KeepsEveryByteUnchanged)
{
  const std::string bytes("a\xff\xfe/\x01\xc3\xa9", 7);
  const path p(bytes);
  EXPECT_EQ(p.string(), bytes);
  EXPECT_EQ(p.u8string(), bytes);
  EXPECT_EQ(path(bytes.c_str()).string(), bytes);
  EXPECT_EQ(path(std::string_view(bytes)).string(), bytes);
}

// boost.filesystem (version 3) serves as an independent reference on the
// decomposition of paths both grammars read alike. Its normal form is left out
// (it keeps a leading "." and mishandles names like ".x" before ".."), and so are
// random root names: boost 1.74 takes "//a" for a root directory and keeps a
// doubled separator after "//name/" in the parent.
TEST(Path, DecomposesLikeBoostFilesystem)
{
  std::vector<std::string> texts = {"",      "/",        "a",       "/a/b",        "/a/b/",    "a/b/",         "a//b",
                                    "a/b//", "///",      "///a//b", "//<vfs>",     "//<vfs>/", "//<vfs>/a/b/", "..",
                                    "a.b.c", ".profile", "a.",      "/a/./b/../c", "../x/.."};
  const unsigned seed = 31337;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const char alphabet[] = {'/', '/', '/', 'a', '.', '<'};
  for (int i = 0; i < 2000; ++i)
  {
    std::string text;
    const int length = static_cast<int>(random() % 9);
    for (int j = 0; j < length; ++j)
      text += alphabet[random() % sizeof(alphabet)];
    if (path(text).root_name().empty())
      texts.push_back(text);
  }
  for (const std::string& text : texts)
  {
    SCOPED_TRACE(text);
    const path p(text);
    const boost::filesystem::path reference(text);
    EXPECT_EQ(p.root_name().string(), reference.root_name().string());
    EXPECT_EQ(p.root_directory().string(), reference.root_directory().string());
    EXPECT_EQ(p.root_path().string(), reference.root_path().string());
    EXPECT_EQ(p.relative_path().string(), reference.relative_path().string());
    EXPECT_EQ(p.parent_path().string(), reference.parent_path().string());
    EXPECT_EQ(p.filename().string(), reference.filename().string());
    EXPECT_EQ(p.stem().string(), reference.stem().string());
    EXPECT_EQ(p.extension().string(), reference.extension().string());
    std::vector<std::string> referenceElements;
    for (const auto& element : reference)
      referenceElements.push_back(element.string());
    EXPECT_EQ(elementsOf(p), referenceElements);
  }
}
