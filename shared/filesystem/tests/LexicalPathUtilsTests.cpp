#include "vantrel/filesystem/LexicalPathUtils.h"

#include <gtest/gtest.h>

using namespace vantrel::filesystem;

TEST(LexicalPathUtils, NormalisedPathDropsAFinalDot)
{
  struct Case
  {
    std::string text, normalized, filename, parent;
  };
  const Case cases[] = {
      {"/a/b/", "/a/b", "b", "/a"},
      {"/a/b/.", "/a/b", "b", "/a"},
      {"/a/./b", "/a/b", "b", "/a/."},
      {"/a/b/./.", "/a/b", "b", "/a"},
      {".", ".", ".", ""},
      {"b", "b", "b", ""},
      {"", "", "", ""},
      {"/", "/", "/", ""},
      {"/.", "/", "/", ""},
      {"a/../", ".", "..", "a"},
      {"//<vfs>/x/", "//<vfs>/x", "x", "//<vfs>/"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(normalizedPath(path(c.text)).string(), c.normalized);
    EXPECT_EQ(normalizedFilename(path(c.text)).string(), c.filename);
    EXPECT_EQ(parentPath(path(c.text)).string(), c.parent);
  }
  EXPECT_FALSE(isValid(path()));
  EXPECT_TRUE(isValid(path(".")));
}

TEST(LexicalPathUtils, ContainmentComparesNormalisedElements)
{
  struct Case
  {
    std::string inner, folder;
    bool contained, containedOrEqual;
  };
  const Case cases[] = {
      {"/a/b/c", "/a/b", true, true},
      {"/a/b", "/a/b", false, true},
      {"/a/b/", "/a/b", false, true},
      {"/a/b/.", "/a/b/", false, true},
      {"a/b/c", "a/b", false, false},
      {"a/b", "a/b", false, true},
      {"", "", false, true},
      {"/a/b", "", false, false},
      {"/a/bc", "/a/b", false, false},
      {"/a/b/../c", "/a/b", false, false},
      {"/a/b/c/../d", "/a/b", true, true},
      {"/a/b/..", "/a/b", false, false},
      {"/a/B/c", "/a/b", false, false},
      {"//<vfs>/x/y", "//<vfs>/x", true, true},
      {"//<vfs>/x/y", "/x", false, false},
      {"/x/y", "//<vfs>/x", false, false},
      {"/anything", "/", true, true},
      {"/a", "/a/b", false, false},
      {"/a//b///c", "/a/b", true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.inner + " in " + c.folder);
    EXPECT_EQ(isContained(path(c.inner), path(c.folder)), c.contained);
    EXPECT_EQ(isContainedOrEqual(path(c.inner), path(c.folder)), c.containedOrEqual);
  }
}

TEST(LexicalPathUtils, LexicallyRelativeWalksFromTheBase)
{
  struct Case
  {
    std::string target, base, relative;
  };
  const Case cases[] = {
      {"/a/b/c", "/a/b", "c"},
      {"/a/b", "/a/b/c", ".."},
      {"/a/d", "/a/b/c", "../../d"},
      {"/a/b/", "/a/b", "."},
      {"/a/b", "/a/b", "."},
      {"a", "/a", ""},
      {"/a", "a", ""},
      {"", "/a", ""},
      {"/a", "", ""},
      {"//<vfs>/x", "//<vfs>/y", "../x"},
      {"//<vfs>/x", "//<other>/x", ""},
      {"a/b/c", "a", "b/c"},
      {"/a/b/c", "/a/./b/", "c"},
      {"/a/x", "/a/b/../c", "../x"},
      {"/a/x", "/a/../..", ""},
      {"/a/b/c/d", "/a/b", "c/d"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.target + " from " + c.base);
    EXPECT_EQ(path(c.target).lexically_relative(path(c.base)).string(), c.relative);
  }
}

TEST(LexicalPathUtils, RelativeFormJoinsBackOntoTheBase)
{
  const std::string bases[] = {"/a/b", "/a/b/c", "/x", "/", "//<vfs>/lib"};
  const std::string targets[] = {"/a/b/c/d.wav", "/a/e", "/x/y/z", "/", "//<vfs>/lib/Samples/k.wav"};
  for (const std::string& base : bases)
  {
    for (const std::string& target : targets)
    {
      SCOPED_TRACE(target + " from " + base);
      const path relative = path(target).lexically_relative(path(base));
      if (relative.empty())
        continue;
      EXPECT_EQ(normalizedPath(path(base) / relative), normalizedPath(path(target)));
    }
  }
}
