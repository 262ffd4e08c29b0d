// One suite of operation tests run on a temporary folder on disk and on the in-memory filesystem
// registered under a virtual root, with the same expectations.

#include "FilesystemLibTestHelpers.h"
#include "vantrel/filesystem/RecursiveDirectoryIterator.h"
#include "vantrel/testing/UnprivilegedUser.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace vantrel::filesystem::test
{
namespace
{

struct DiskBackend
{
  static constexpr bool kHasLinks = true;

  path at(const std::string& relative) const { return folder / path(relative); }
  void makeReadOnly(const path& p) const { permissions(p, perms(0555)); }
  // The folders an unprivileged user must own to make entries here.
  std::vector<std::filesystem::path> handedOver() const { return {temporary.path()}; }

  TemporaryFolder temporary;
  path folder = pathOf(temporary);
};

struct MemoryBackend
{
  static constexpr bool kHasLinks = false;

  MemoryBackend() { create_directories(vfs.at("/work")); }
  path at(const std::string& relative) const { return vfs.at("/work/" + relative); }
  void makeReadOnly(const path& p) const
  {
    std::error_code ec;
    vfs.filesystem().force_permissions(deroot(p), perms(0555), ec);
    ASSERT_FALSE(ec);
  }
  std::vector<std::filesystem::path> handedOver() const { return {}; }

  RegisteredMemoryVfs vfs;
};

template <class Backend>
class OperationSuite : public ::testing::Test
{
protected:
  path at(const std::string& relative) const { return mBackend.at(relative); }

  void write(const std::string& relative, const std::string& contents) const { writeToFile(at(relative), contents); }
  std::string read(const std::string& relative) const { return readFileIntoString(at(relative)); }

  // A folder holding files a and b and sub-folders c and d, each with one file.
  void makeTree() const
  {
    create_directories(at("tree/c"));
    create_directories(at("tree/d"));
    write("tree/a", "a");
    write("tree/b", "b");
    write("tree/c/cf", "c");
    write("tree/d/df", "d");
  }

  struct Visit
  {
    std::string name; // relative to the walked folder
    int depth;
  };

  std::vector<Visit> walk(const path& top, directory_options options = directory_options::none) const
  {
    std::vector<Visit> visits;
    const std::size_t prefix = top.string().size() + 1;
    for (recursive_directory_iterator it(top, options), end; it != end; ++it)
      visits.push_back({it->path().string().substr(prefix), it.depth()});
    return visits;
  }

  Backend mBackend;
};

using Backends = ::testing::Types<DiskBackend, MemoryBackend>;
class BackendNames
{
public:
  template <class T>
  static std::string GetName(int)
  {
    return std::is_same_v<T, DiskBackend> ? "Disk" : "Memory";
  }
};
TYPED_TEST_SUITE(OperationSuite, Backends, BackendNames);

TYPED_TEST(OperationSuite, CreateDirectoryTellsWhetherItCreatedSomething)
{
  std::error_code ec;
  EXPECT_TRUE(create_directory(this->at("x"), ec));
  EXPECT_FALSE(ec);
  EXPECT_FALSE(create_directory(this->at("x"), ec));
  EXPECT_FALSE(ec);
  EXPECT_TRUE(is_directory(this->at("x")));

  EXPECT_FALSE(create_directory(this->at("missing/y"), ec));
  EXPECT_TRUE(ec);
  EXPECT_FALSE(exists(this->at("missing")));

  this->write("file", "");
  EXPECT_FALSE(create_directory(this->at("file"), ec));
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_THROW(create_directory(this->at("file")), filesystem_error);
}

TYPED_TEST(OperationSuite, CreateDirectoriesMakesEveryMissingParent)
{
  EXPECT_TRUE(create_directories(this->at("p/q/r")));
  EXPECT_TRUE(is_directory(this->at("p")));
  EXPECT_TRUE(is_directory(this->at("p/q/r")));
  std::error_code ec;
  this->write("f", "x");
  create_directories(this->at("f/g"), ec);
  EXPECT_TRUE(ec);
  EXPECT_TRUE(is_regular_file(this->at("f")));
}

TYPED_TEST(OperationSuite, RemoveTakesFilesAndEmptyFoldersOnly)
{
  this->makeTree();
  std::error_code ec;
  EXPECT_TRUE(remove(this->at("tree/a"), ec));
  EXPECT_FALSE(ec);
  EXPECT_FALSE(exists(this->at("tree/a")));
  EXPECT_FALSE(remove(this->at("tree/a"), ec));

  EXPECT_FALSE(remove(this->at("tree/c"), ec));
  EXPECT_EQ(ec, std::errc::directory_not_empty);
  EXPECT_TRUE(exists(this->at("tree/c/cf")));
}

TYPED_TEST(OperationSuite, RemoveAllCountsEveryRemovedEntry)
{
  create_directories(this->at("r/empty"));
  this->write("r/file", "1");
  std::error_code ec;
  EXPECT_EQ(remove_all(this->at("r"), ec), 3u);
  EXPECT_FALSE(ec);
  EXPECT_FALSE(exists(this->at("r")));
  EXPECT_EQ(remove_all(this->at("r"), ec), 0u);
  EXPECT_FALSE(ec);
}

TYPED_TEST(OperationSuite, RenameMovesAndReplacesFiles)
{
  this->write("one", "1");
  this->write("two", "2");
  create_directory(this->at("dir"));
  rename(this->at("one"), this->at("dir/moved"));
  EXPECT_FALSE(exists(this->at("one")));
  EXPECT_EQ(this->read("dir/moved"), "1");

  rename(this->at("two"), this->at("dir/moved"));
  EXPECT_EQ(this->read("dir/moved"), "2");

  std::error_code ec;
  rename(this->at("nothing"), this->at("other"), ec);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_THROW(rename(this->at("nothing"), this->at("other")), filesystem_error);
}

TYPED_TEST(OperationSuite, RenameRefusesToMoveAFolderOntoAFullFolderOrIntoItself)
{
  this->makeTree();
  std::error_code ec;
  rename(this->at("tree/c"), this->at("tree/d"), ec);
  EXPECT_EQ(ec, std::errc::directory_not_empty);
  rename(this->at("tree"), this->at("tree/c/inside"), ec);
  EXPECT_EQ(ec, std::errc::invalid_argument);
  EXPECT_TRUE(exists(this->at("tree/c/cf")));
  EXPECT_TRUE(exists(this->at("tree/d/df")));
}

TYPED_TEST(OperationSuite, CopyFileHonoursOverwriteExisting)
{
  this->write("src", "new");
  this->write("dst", "old");
  std::error_code ec;
  EXPECT_FALSE(copy_file(this->at("src"), this->at("dst"), ec));
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(this->read("dst"), "old");

  EXPECT_TRUE(copy_file(this->at("src"), this->at("dst"), copy_options::overwrite_existing, ec));
  EXPECT_FALSE(ec);
  EXPECT_EQ(this->read("dst"), "new");

  EXPECT_TRUE(copy_file(this->at("src"), this->at("fresh")));
  EXPECT_EQ(this->read("fresh"), "new");
}

TYPED_TEST(OperationSuite, CopyOfAFolderTakesSubfoldersOnlyWhenRecursive)
{
  this->makeTree();
  copy(this->at("tree"), this->at("flat"));
  EXPECT_TRUE(exists(this->at("flat/a")));
  EXPECT_TRUE(exists(this->at("flat/b")));
  EXPECT_FALSE(exists(this->at("flat/c")));

  copy(this->at("tree"), this->at("deep"), copy_options::recursive);
  EXPECT_EQ(this->read("deep/c/cf"), "c");
  EXPECT_EQ(this->read("deep/d/df"), "d");

  copy(this->at("tree"), this->at("folders"), copy_options::recursive | copy_options::directories_only);
  EXPECT_TRUE(is_directory(this->at("folders/c")));
  EXPECT_FALSE(exists(this->at("folders/a")));
  EXPECT_FALSE(exists(this->at("folders/c/cf")));
}

TYPED_TEST(OperationSuite, CopyAsksTheFilterAndTellsTheCallback)
{
  this->makeTree();
  std::set<std::string> copied;
  std::error_code ec;
  copy(
      this->at("tree"), this->at("out"), copy_options::recursive,
      [&](const path& source) { return source.filename().string() != "c"; },
      [&](const path&, const path& target) { copied.insert(target.string()); }, ec);
  EXPECT_FALSE(ec);
  EXPECT_FALSE(exists(this->at("out/c")));
  const std::set<std::string> expected{this->at("out").string(), this->at("out/a").string(), this->at("out/b").string(),
                                       this->at("out/d").string(), this->at("out/d/df").string()};
  EXPECT_EQ(copied, expected);
}

TYPED_TEST(OperationSuite, CopyIntoAnExistingFolderStopsAtTheFirstExistingFile)
{
  this->makeTree();
  create_directory(this->at("merge"));
  this->write("merge/a", "mine");
  std::error_code ec;
  copy(this->at("tree"), this->at("merge"), ec);
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(this->read("merge/a"), "mine");

  copy(this->at("tree"), this->at("merge"), copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(this->read("merge/a"), "a");
}

TYPED_TEST(OperationSuite, CopyOfAFolderIntoItselfIsRefusedBeforeAnythingIsCopied)
{
  this->makeTree();
  std::error_code ec;
  copy(this->at("tree"), this->at("tree/c/again"), copy_options::recursive, ec);
  EXPECT_EQ(ec, std::errc::invalid_argument);
  EXPECT_FALSE(exists(this->at("tree/c/again")));
}

TYPED_TEST(OperationSuite, CopyOfAMissingSourceReportsNoSuchFile)
{
  std::error_code ec;
  copy(this->at("nothing"), this->at("target"), ec);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_EQ(ec.category(), std::generic_category());
  EXPECT_FALSE(exists(this->at("target")));
}

TYPED_TEST(OperationSuite, LinksAreMadeWhereTheFilesystemHasThem)
{
  this->write("target", "t");
  std::error_code ec;
  create_symlink(this->at("target"), this->at("link"), ec);
  if (!TypeParam::kHasLinks)
  {
    EXPECT_EQ(ec, std::errc::function_not_supported);
    EXPECT_FALSE(exists(this->at("link")));
    return;
  }
  ASSERT_FALSE(ec);
  EXPECT_TRUE(is_symlink(this->at("link")));
  EXPECT_EQ(read_symlink(this->at("link")), this->at("target"));
  EXPECT_EQ(this->read("link"), "t");
  EXPECT_TRUE(equivalent(this->at("link"), this->at("target")));
}

TYPED_TEST(OperationSuite, AFolderWithoutOwnerWriteRefusesNewFolders)
{
  // Root passes every permission check on disk, so the folder's owner is an ordinary user.
  vantrel::testing::runAsUnprivilegedUser(
      [this]
      {
        create_directory(this->at("locked"));
        this->mBackend.makeReadOnly(this->at("locked"));
        std::error_code ec;
        EXPECT_FALSE(create_directory(this->at("locked/inner"), ec));
        EXPECT_EQ(ec, std::errc::permission_denied);
      },
      this->mBackend.handedOver());
}

TYPED_TEST(OperationSuite, AMissingPathIsAnAnswerForStatusQuestions)
{
  const path missing = this->at("missing");
  EXPECT_EQ(status(missing).type(), file_type::not_found);
  EXPECT_EQ(symlink_status(missing).type(), file_type::not_found);
  EXPECT_FALSE(exists(missing));
  std::error_code ec;
  EXPECT_FALSE(exists(missing, ec));
  EXPECT_FALSE(is_directory(missing, ec));
  EXPECT_FALSE(exists_or_false(missing));
  EXPECT_TRUE(is_no_directory_or_false(missing));
  EXPECT_THROW(file_size(missing), filesystem_error);
}

TYPED_TEST(OperationSuite, SizesTimesAndResizingFollowTheContents)
{
  this->write("f", "abc");
  EXPECT_EQ(file_size(this->at("f")), 3u);
  resize_file(this->at("f"), 5);
  EXPECT_EQ(this->read("f"), std::string("abc\0\0", 5));
  const file_time_type when{std::chrono::seconds(1'000'000'000)};
  last_write_time(this->at("f"), when);
  EXPECT_EQ(last_write_time(this->at("f")), when);
  EXPECT_EQ(hard_link_count(this->at("f")), 1u);
}

TYPED_TEST(OperationSuite, IsEmptyAnswersForFoldersAndFiles)
{
  create_directory(this->at("empty"));
  this->write("zero", "");
  this->write("full", "1");
  EXPECT_TRUE(is_empty(this->at("empty")));
  EXPECT_TRUE(is_empty(this->at("zero")));
  EXPECT_FALSE(is_empty(this->at("full")));
  EXPECT_FALSE(is_empty(this->at("")));
}

TYPED_TEST(OperationSuite, TouchCreatesAMissingFileAndKeepsAnExistingOnesContents)
{
  touch(this->at("t"));
  EXPECT_TRUE(is_regular_file(this->at("t")));
  EXPECT_EQ(file_size(this->at("t")), 0u);
  this->write("kept", "keep");
  last_write_time(this->at("kept"), file_time_type{});
  touch(this->at("kept"));
  EXPECT_EQ(this->read("kept"), "keep");
  EXPECT_GT(last_write_time(this->at("kept")), file_time_type{});
  EXPECT_THROW(touch(this->at("no/such/folder/t")), filesystem_error);
}

TYPED_TEST(OperationSuite, ListingAFolderGivesEveryEntryOnceWithItsStatus)
{
  this->makeTree();
  std::map<std::string, file_type> listed;
  for (directory_iterator it(this->at("tree")), end; it != end; ++it)
    listed[it->path().filename().string()] = it->status().type();
  const std::map<std::string, file_type> expected{
      {"a", file_type::regular}, {"b", file_type::regular}, {"c", file_type::directory}, {"d", file_type::directory}};
  EXPECT_EQ(listed, expected);

  std::error_code ec;
  directory_iterator missing(this->at("missing"), ec);
  EXPECT_TRUE(ec);
  EXPECT_TRUE(missing == directory_iterator());
  EXPECT_THROW(directory_iterator{this->at("missing")}, filesystem_error);
}

TYPED_TEST(OperationSuite, RecursiveWalkYieldsFilesFirstThenEachFolderWithItsContents)
{
  this->makeTree();
  const auto visits = this->walk(this->at("tree"));
  ASSERT_EQ(visits.size(), 6u);
  std::set<std::string> first{visits[0].name, visits[1].name};
  EXPECT_EQ(first, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(visits[0].depth, 0);
  EXPECT_EQ(visits[1].depth, 0);
  for (std::size_t i : {2u, 4u})
  {
    SCOPED_TRACE(i);
    const std::string& folder = visits[i].name;
    EXPECT_TRUE(folder == "c" || folder == "d");
    EXPECT_EQ(visits[i].depth, 0);
    EXPECT_EQ(visits[i + 1].name, folder + "/" + folder + "f");
    EXPECT_EQ(visits[i + 1].depth, 1);
  }
  EXPECT_NE(visits[2].name, visits[4].name);
}

TYPED_TEST(OperationSuite, RecursiveWalkOfAnEmptyOrMissingFolderIsAtItsEnd)
{
  create_directory(this->at("empty"));
  std::error_code ec;
  EXPECT_TRUE(recursive_directory_iterator(this->at("empty"), ec) == recursive_directory_iterator());
  EXPECT_FALSE(ec);
  EXPECT_TRUE(recursive_directory_iterator(this->at("missing"), ec) == recursive_directory_iterator());
  EXPECT_TRUE(ec);
  EXPECT_THROW(recursive_directory_iterator{this->at("missing")}, filesystem_error);
}

TYPED_TEST(OperationSuite, PopLeavesTheFolderBeingWalked)
{
  this->makeTree();
  recursive_directory_iterator it(this->at("tree"));
  while (it->path().filename().string().size() != 2) // the first file inside c or d
    ++it;
  const std::string inside = it->path().parent_path().filename().string();
  it.pop();
  ASSERT_TRUE(it != recursive_directory_iterator());
  const std::string next = it->path().filename().string();
  EXPECT_NE(next, inside);
  EXPECT_TRUE(next == "c" || next == "d");
  EXPECT_EQ(it.depth(), 0);
  ++it;
  EXPECT_EQ(it->path().filename().string(), next + "f");

  recursive_directory_iterator top(this->at("tree"));
  top.pop();
  EXPECT_TRUE(top == recursive_directory_iterator());
}

TYPED_TEST(OperationSuite, CopiesOfAWalkAdvanceTogether)
{
  this->makeTree();
  recursive_directory_iterator a(this->at("tree"));
  recursive_directory_iterator b = a;
  const path first = a->path();
  ++b;
  EXPECT_NE(a->path(), first);
  EXPECT_TRUE(a == b);
}

TYPED_TEST(OperationSuite, AFolderThatVanishesDuringAWalkIsReportedThenPassedOver)
{
  create_directories(this->at("walk/c"));
  create_directories(this->at("walk/d"));
  this->write("walk/c/cf", "c");
  this->write("walk/d/df", "d");
  recursive_directory_iterator it(this->at("walk"));
  const std::string first = it->path().filename().string();
  const std::string second = first == "c" ? "d" : "c";
  remove_all(this->at("walk/" + second));

  std::error_code ec;
  it.increment(ec); // into the first folder
  ASSERT_FALSE(ec);
  EXPECT_EQ(it->path().filename().string(), first + "f");
  it.increment(ec); // back up to the vanished folder, still listed
  ASSERT_FALSE(ec);
  EXPECT_EQ(it->path().filename().string(), second);
  it.increment(ec);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_EQ(it->path().filename().string(), second);
  it.increment(ec);
  EXPECT_FALSE(ec);
  EXPECT_TRUE(it == recursive_directory_iterator());
}

TYPED_TEST(OperationSuite, ALinkToAFolderIsEnteredOnlyWhenAsked)
{
  if (!TypeParam::kHasLinks)
    GTEST_SKIP() << "no links in this filesystem";
  this->makeTree();
  create_directory_symlink(this->at("tree/c"), this->at("tree/e"));
  create_symlink(this->at("tree/nowhere"), this->at("tree/broken"));
  auto names = [](const auto& visits)
  {
    std::set<std::string> result;
    for (const auto& visit : visits)
      result.insert(visit.name);
    return result;
  };
  const auto plain = names(this->walk(this->at("tree")));
  EXPECT_TRUE(plain.count("e"));
  EXPECT_TRUE(plain.count("broken"));
  EXPECT_FALSE(plain.count("e/cf"));
  const auto followed = names(this->walk(this->at("tree"), directory_options::follow_directory_symlink));
  EXPECT_TRUE(followed.count("e/cf"));
}

TYPED_TEST(OperationSuite, MovingToTheTrashTakesTheEntryAway)
{
  const TemporaryFolder temporaryData;
  const path data = pathOf(temporaryData);
  const ScopedEnvironment env("XDG_DATA_HOME", data.string());
  this->write("gone", "x");
  EXPECT_TRUE(move_to_trash(this->at("gone")));
  EXPECT_FALSE(exists(this->at("gone")));
  std::error_code ec;
  EXPECT_FALSE(move_to_trash(this->at("gone"), ec));
  EXPECT_TRUE(ec);
}

} // namespace
} // namespace vantrel::filesystem::test
