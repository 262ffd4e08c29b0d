#include "FilesystemLibTestHelpers.h"
#include "MemoryVfsNodeTree.h"
#include "vantrel/filesystem/DirectoryIterator.h"
#include "vantrel/filesystem/File.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vantrel::filesystem::test
{
namespace
{

FSNodePtr rootDirectory(const MemoryFilesystem& fs)
{
  return fs.rootNode()->mChildren.at("/");
}

TEST(MemoryNodeTree, FindNodeWalksNamesDotsAndDotDots)
{
  auto fs = makeMemoryFilesystem();
  const FSNodePtr top = fs->rootNode();
  std::error_code ec;
  EXPECT_EQ(findNode(top, path("/"), ec), rootDirectory(*fs));
  EXPECT_EQ(findNode(top, path(""), ec), top);
  EXPECT_EQ(findNode(top, path("/.."), ec), top);
  EXPECT_EQ(findNode(top, path("/x"), ec), nullptr);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_EQ(findNode(top, path("/../../.."), ec), nullptr);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);

  createRegularFile(rootDirectory(*fs), "file");
  for (const char* through : {"/file/x", "/file/."})
  {
    SCOPED_TRACE(through);
    EXPECT_EQ(findNode(top, path(through), ec, true), nullptr);
    EXPECT_EQ(ec, std::errc::not_a_directory);
  }
}

TEST(MemoryNodeTree, FindNodeCreatesMissingFoldersWhenAsked)
{
  auto fs = makeMemoryFilesystem();
  const FSNodePtr top = fs->rootNode();
  std::error_code ec;
  const FSNodePtr c = findNode(top, path("/a/b/c"), ec, true);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mType, file_type::directory);
  EXPECT_EQ(findNode(top, path("/a/b"), ec)->mChildren.count("c"), 1u);

  ASSERT_TRUE(findNode(top, path("rel/x"), ec, true));
  EXPECT_EQ(top->mChildren.count("rel"), 1u);
  EXPECT_EQ(rootDirectory(*fs)->mChildren.count("rel"), 0u);
}

TEST(MemoryNodeTree, SmallNodeOperationsKeepTheTreeConsistent)
{
  auto fs = makeMemoryFilesystem();
  const FSNodePtr root = rootDirectory(*fs);
  EXPECT_EQ(createDirectory(root, "."), root);
  EXPECT_EQ(createDirectory(root, ".."), root);
  EXPECT_TRUE(root->mChildren.empty());

  const FSNodePtr dir = createDirectory(root, "dir");
  createRegularFile(root, "f");
  createRegularFile(dir, "x");
  createRegularFile(dir, "y");
  EXPECT_EQ(countDescendants(*root), 4u);
  EXPECT_EQ(countDescendants(*root->mChildren.at("f")), 0u);

  moveNode(*root, "f", *root, "f");
  moveNode(*root, "f", *dir, "g");
  EXPECT_EQ(root->mChildren.count("f"), 0u);
  EXPECT_EQ(dir->mChildren.count("g"), 1u);
  replaceNode(*dir, "g", *dir, "x");
  EXPECT_EQ(dir->mChildren.size(), 2u);
  EXPECT_EQ(removeNode(*dir, "x"), 1u);
  EXPECT_EQ(removeNode(*dir, "x"), 0u);
}

TEST(MemoryNodeTreeDeathTest, RefusesFilesNamedDotOrDotDot)
{
  auto fs = makeMemoryFilesystem();
  VANTREL_EXPECT_ASSERTION_DEATH(createRegularFile(rootDirectory(*fs), ".."), "ASSERT");
}

TEST(MemoryNodeTree, DumpIndentsEveryLevel)
{
  auto fs = makeMemoryFilesystem();
  std::ostringstream empty;
  fs->dump(empty);
  const std::string rule(65, '-');
  EXPECT_EQ(empty.str(), rule + "\n/\n" + rule + "\n");

  const FSNodePtr docs = createDirectory(rootDirectory(*fs), "docs");
  const FSNodePtr readme = createRegularFile(docs, "readme");
  readme->mSize = 12;
  readme->mLastWriteTime = file_time_type(std::chrono::seconds(60));
  std::ostringstream dumped;
  dumpNode(*rootDirectory(*fs), dumped, 1);
  EXPECT_EQ(dumped.str(), "/\n  docs/\n    readme [60, 12by]\n");
}

TEST(MemoryNodeTree, CanonicalizeResolvesDotsLexically)
{
  struct Case
  {
    const char* input;
    const char* expected;
    bool fails;
  };
  const Case cases[] = {
      {"/a/./b/../c", "/a/c", false}, {"a/..", "", false}, {"a/../..", "", true}, {"//<vfs>/..", "//<vfs>/", false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.input);
    std::error_code ec;
    EXPECT_EQ(canonicalizeMemoryVfsPath(path(c.input), ec).string(), c.expected);
    EXPECT_EQ(ec == std::errc::filename_too_long, c.fails);
  }
}

TEST(MemoryFilesystem, MakesTheListedFoldersOrThrows)
{
  auto fs = makeMemoryFilesystem({path("/a/b"), path("/c")});
  std::error_code ec;
  EXPECT_TRUE(findNode(fs->rootNode(), path("/a/b"), ec));
  EXPECT_TRUE(findNode(fs->rootNode(), path("/c"), ec));

  try
  {
    makeMemoryFilesystem({path("/ok"), path("../../above")});
    ADD_FAILURE() << "a folder above the top must throw";
  }
  catch (const filesystem_error& error)
  {
    EXPECT_EQ(error.path1(), path("../../above"));
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(std::string(error.what()).rfind("can't create directory: ../../above: ", 0), 0u);
  }
  auto withFile = makeMemoryFilesystem();
  createRegularFile(rootDirectory(*withFile), "f");
  EXPECT_FALSE(withFile->create_directories(path("/f/x"), ec));
  EXPECT_EQ(ec, std::errc::not_a_directory);
  EXPECT_TRUE(withFile->create_directories(path("/f"), ec));
}

TEST(MemoryFilesystem, CopyFileWithUpdateExistingCopiesOnlyOntoOlderFiles)
{
  auto fs = makeMemoryFilesystem();
  const FSNodePtr root = rootDirectory(*fs);
  const FSNodePtr src = createRegularFile(root, "src");
  src->mContents = "new";
  src->mSize = 3;
  src->mLastWriteTime = file_time_type(std::chrono::seconds(100));
  const FSNodePtr dst = createRegularFile(root, "dst");
  dst->mLastWriteTime = file_time_type(std::chrono::seconds(200));
  std::error_code ec;
  EXPECT_FALSE(fs->copy_file(path("/src"), path("/dst"), copy_options::update_existing, ec));
  EXPECT_FALSE(ec);
  EXPECT_EQ(dst->mContents, "");
  dst->mLastWriteTime = file_time_type(std::chrono::seconds(50));
  EXPECT_TRUE(fs->copy_file(path("/src"), path("/dst"), copy_options::update_existing, ec));
  EXPECT_EQ(dst->mContents, "new");
  EXPECT_EQ(dst->mLastWriteTime, src->mLastWriteTime);
  EXPECT_FALSE(fs->copy_file(path("/src"), path("/dst"), copy_options::skip_existing, ec));
  EXPECT_FALSE(ec);
}

TEST(MemoryFilesystem, StatusNeverFailsAndHidesStoredPermissions)
{
  auto fs = makeMemoryFilesystem();
  std::error_code ec = std::make_error_code(std::errc::io_error);
  EXPECT_EQ(fs->status(path("/"), ec), file_status(file_type::directory, kPermsNotKnown));
  EXPECT_FALSE(ec);
  EXPECT_EQ(fs->status(path("/x"), ec), file_status(file_type::not_found, kPermsNotKnown));
  EXPECT_FALSE(ec);
  fs->force_permissions(path("/"), perms(0700), ec);
  EXPECT_EQ(fs->status(path("/"), ec).permissions(), kPermsNotKnown);
}

TEST(MemoryFilesystem, UnsupportedOperationsSaySo)
{
  auto fs = makeMemoryFilesystem();
  std::error_code ec;
  fs->space(path("/"), ec);
  EXPECT_EQ(ec, std::errc::function_not_supported);
  fs->canonical(path("/"), path(), ec);
  EXPECT_EQ(ec, std::errc::function_not_supported);
  fs->permissions(path("/"), perms(0777), ec);
  EXPECT_EQ(ec, std::errc::function_not_supported);
  fs->create_hard_link(path("/a"), path("/b"), ec);
  EXPECT_EQ(ec, std::errc::function_not_supported);
}

TEST(MemoryFilesystem, TrashNamesCountUpForRepeatedNames)
{
  RegisteredMemoryVfs vfs;
  create_directories(vfs.at("/one"));
  create_directories(vfs.at("/two"));
  writeToFile(vfs.at("/one/n"), "1");
  writeToFile(vfs.at("/two/n"), "2");
  EXPECT_TRUE(move_to_trash(vfs.at("/one/n")));
  EXPECT_TRUE(move_to_trash(vfs.at("/two/n")));
  EXPECT_EQ(readFileIntoString(vfs.at("/.trash/n")), "1");
  EXPECT_EQ(readFileIntoString(vfs.at("/.trash/n-1")), "2");
}

TEST(MemoryFilesystem, ResizingAppendsZerosAndStampsTheTime)
{
  RegisteredMemoryVfs vfs;
  writeToFile(vfs.at("/f"), "abc");
  last_write_time(vfs.at("/f"), file_time_type{});
  resize_file(vfs.at("/f"), 3);
  EXPECT_EQ(last_write_time(vfs.at("/f")), file_time_type{});
  resize_file(vfs.at("/f"), 5);
  EXPECT_EQ(readFileIntoString(vfs.at("/f")), std::string("abc\0\0", 5));
  EXPECT_GT(last_write_time(vfs.at("/f")), file_time_type{});
  std::error_code ec;
  resize_file(vfs.at("/"), 1, ec);
  EXPECT_EQ(ec, std::errc::not_supported);
}

TEST(MemoryFilesystem, HiddenMeansADotNameOrTheStoredFlag)
{
  RegisteredMemoryVfs vfs;
  writeToFile(vfs.at("/.dot"), "");
  writeToFile(vfs.at("/plain"), "");
  std::error_code ec;
  EXPECT_TRUE(is_hidden(vfs.at("/.dot"), ec));
  EXPECT_FALSE(is_hidden(vfs.at("/plain"), ec));
  EXPECT_TRUE(set_hidden_property(vfs.at("/plain"), true, ec));
  EXPECT_TRUE(is_hidden(vfs.at("/plain"), ec));
  EXPECT_FALSE(set_hidden_property(vfs.at("/missing"), true, ec));

  std::map<std::string, bool> listed;
  for (directory_iterator it(vfs.at("/")), end; it != end; ++it)
    listed[it->path().string()] = it->is_hidden();
  EXPECT_EQ(listed, (std::map<std::string, bool>{{"//<test>/.dot", true}, {"//<test>/plain", true}}));
}

struct OpenCase
{
  const char* name;
  OpenMode mode;
  std::string write;
  std::string expected;
};

TEST(MemoryFiles, OpenModesDecideWhatTheFileHoldsAfterClosing)
{
  const OpenCase cases[] = {
      {"out truncates", kOpenOut, "X", "X"},
      {"in and out overwrite in place", kOpenIn | kOpenOut, "X", "Xbc"},
      {"app appends", kOpenApp, "d", "abcd"},
      {"out and app append", kOpenOut | kOpenApp, "d", "abcd"},
      {"out with nothing written empties", kOpenOut, "", ""},
      {"in alone changes nothing", kOpenIn, "", "abc"},
  };
  RegisteredMemoryVfs vfs;
  for (const OpenCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    writeToFile(vfs.at("/f"), "abc");
    File file(vfs.at("/f"));
    std::iostream& stream = file.open(c.mode);
    stream << c.write;
    file.close();
    EXPECT_EQ(readFileIntoString(vfs.at("/f")), c.expected);
  }
}

TEST(MemoryFiles, RefusedModesAndMissingFilesAreErrors)
{
  struct Case
  {
    const char* name;
    OpenMode mode;
    std::errc error;
  };
  const Case cases[] = {
      {"in alone", kOpenIn, std::errc::no_such_file_or_directory},
      {"in and out", kOpenIn | kOpenOut, std::errc::no_such_file_or_directory},
      {"in, out and trunc", kOpenIn | kOpenOut | kOpenTrunc, std::errc::no_such_file_or_directory},
      {"trunc and app", kOpenOut | kOpenTrunc | kOpenApp, std::errc::io_error},
      {"binary alone", kOpenBinary, std::errc::io_error},
  };
  RegisteredMemoryVfs vfs;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    File file(vfs.at("/missing"));
    std::error_code ec;
    file.open(c.mode, ec);
    EXPECT_EQ(ec, c.error);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(exists(vfs.at("/missing")));
  }
  std::error_code ec;
  File folder(vfs.at("/"));
  folder.open(kOpenIn, ec);
  EXPECT_EQ(ec, std::errc::is_a_directory);
  File underMissing(vfs.at("/no/f"));
  underMissing.open(kOpenOut, ec);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(MemoryFiles, TheLastCopyOfAnOpenFileWritesItsContentsBack)
{
  RegisteredMemoryVfs vfs;
  {
    File file(vfs.at("/f"));
    file.open(kOpenOut) << "kept";
    File copy = file;
  }
  EXPECT_EQ(readFileIntoString(vfs.at("/f")), "kept");
  EXPECT_EQ(file_size(vfs.at("/f")), 4u);
}

TEST(MemoryFiles, AreFilesEqualSeesADifferentLength)
{
  RegisteredMemoryVfs vfs;
  writeToFile(vfs.at("/a"), "abc");
  writeToFile(vfs.at("/b"), "abcd");
  writeToFile(vfs.at("/c"), "abc");
  std::error_code ec;
  EXPECT_FALSE(areFilesEqual(vfs.at("/a"), vfs.at("/b"), ec, 2));
  EXPECT_FALSE(ec);
  EXPECT_TRUE(areFilesEqual(vfs.at("/a"), vfs.at("/c"), ec, 2));
}

TEST(MemoryListing, ListsEntriesUnderTheSameRootAndRefusesFiles)
{
  RegisteredMemoryVfs vfs;
  create_directories(vfs.at("/d/empty"));
  writeToFile(vfs.at("/d/f"), "");
  std::error_code ec;
  EXPECT_TRUE(directory_iterator(vfs.at("/d/empty"), ec) == directory_iterator());
  EXPECT_FALSE(ec);
  directory_iterator file(vfs.at("/d/f"), ec);
  EXPECT_EQ(ec, std::errc::not_a_directory);
  int count = 0;
  for (directory_iterator it(vfs.at("/d")), end; it != end; ++it, ++count)
  {
    EXPECT_EQ(it->path().root_name().string(), "//<test>");
    EXPECT_EQ(&*it, &*it);
  }
  EXPECT_EQ(count, 2);
}

} // namespace
} // namespace vantrel::filesystem::test
