#include "FilesystemLibTestHelpers.h"

#include <gtest/gtest.h>

namespace vantrel::filesystem::test
{
namespace
{

// Runs the test with the working folder set to a fresh temporary folder.
class InWorkingFolder : public ::testing::Test
{
protected:
  InWorkingFolder() : mBefore(current_path()) { current_path(mFolder); }
  ~InWorkingFolder() override { current_path(mBefore); }

  path at(const char* relative) const { return canonical(mFolder) / path(relative); }

  TemporaryFolder mTemporary;
  path mFolder = pathOf(mTemporary);
  path mBefore;
};

TEST_F(InWorkingFolder, AbsoluteJoinsLexicallyAgainstTheBase)
{
  const path w = current_path();
  struct Case
  {
    const char* name;
    path p;
    path base;
    path expected;
  };
  const Case cases[] = {
      {"relative", path("a"), path(), w / path("a")},
      {"not normalised", path("a/../b"), path(), w / path("a/../b")},
      {"absolute", path("/a"), path(), path("/a")},
      {"against a virtual base", path("/a"), path("//<vfs>/x"), path("//<vfs>/a")},
      {"root name alone", path("//<vfs>"), path("/w"), path("//<vfs>/w")},
      {"relative base", path("x"), path("b"), w / path("b/x")},
      {"complete path", path("//<vfs>/q"), path("/elsewhere"), path("//<vfs>/q")},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    EXPECT_EQ(absolute(c.p, c.base, ec), c.expected);
    EXPECT_FALSE(ec);
  }
  EXPECT_EQ(absolute(path("a")), w / path("a"));
}

TEST_F(InWorkingFolder, CanonicalResolvesDotsAndLinks)
{
  create_directories(at("d/target"));
  writeToFile(at("d/target/f"), "");
  create_directory_symlink(path("target"), at("d/l"));
  EXPECT_EQ(canonical(at("d/target/f")), at("d/target/f"));
  EXPECT_EQ(canonical(at("d/l/f")), at("d/target/f"));
  EXPECT_EQ(canonical(at("d/./target/../target/f")), at("d/target/f"));
  EXPECT_EQ(canonical(path("d/l/f")), at("d/target/f"));
  EXPECT_EQ(canonical(path("/..")), path("/"));
}

TEST_F(InWorkingFolder, CanonicalOfAMissingPathOrALinkLoopFails)
{
  std::error_code ec;
  EXPECT_TRUE(canonical(at("missing/x"), ec).empty());
  EXPECT_EQ(ec, std::error_code(ENOENT, std::generic_category()));
  EXPECT_THROW(canonical(at("missing")), filesystem_error);

  create_symlink(at("b"), at("a"));
  create_symlink(at("a"), at("b"));
  EXPECT_TRUE(canonical(at("a"), ec).empty());
  EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
}

TEST_F(InWorkingFolder, WeaklyCanonicalTidiesTheMissingTail)
{
  create_directory(at("a"));
  struct Case
  {
    const char* name;
    path p;
    path expected;
  };
  const Case cases[] = {
      {"missing tail", at("a/x/y"), at("a/x/y")},
      {"dot dot in the tail", at("a/x/../y"), at("a/y")},
      {"trailing separator", at("a/x/"), at("a/x/.")},
      {"dot in the tail", at("a/./x"), at("a/x")},
      {"nothing exists", path("q/r"), path("q/r")},
      {"existing", at("a"), at("a")},
      {"empty", path(), path()},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    EXPECT_EQ(weakly_canonical(c.p, ec), c.expected);
    EXPECT_FALSE(ec);
  }
}

} // namespace
} // namespace vantrel::filesystem::test
