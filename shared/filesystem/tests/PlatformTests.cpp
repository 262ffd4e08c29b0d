#include "FilesystemLibTestHelpers.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

// GCC 12 warns falsely inside std::regex's compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace vantrel::filesystem::test
{
namespace
{

// A home folder of its own, with every XDG variable cleared.
class TestHome : public ::testing::Test
{
protected:
  TemporaryFolder mTemporaryHome;
  path mHome = pathOf(mTemporaryHome);
  ScopedEnvironment mHomeEnv{"HOME", mHome.string()};
  ScopedEnvironment mData{"XDG_DATA_HOME", ""};
  ScopedEnvironment mConfig{"XDG_CONFIG_HOME", ""};
  ScopedEnvironment mCache{"XDG_CACHE_HOME", ""};
  ScopedEnvironment mDataDirs{"XDG_DATA_DIRS", ""};
  ScopedEnvironment mConfigDirs{"XDG_CONFIG_DIRS", ""};

  path home(const char* relative) const { return mHome / relative; }
};

TEST_F(TestHome, FoldersFollowTheBaseDirectoryDefaults)
{
  struct Case
  {
    const char* name;
    path (*folder)(bool, std::error_code&);
    path expected;
  };
  const Case cases[] = {
      {"desktop", &desktopDir, home("Desktop")},
      {"documents", &userDocumentsDir, home("Documents")},
      {"music", &userMusicDir, home("Music")},
      {"data", &userBaseDataDir, home(".local/share")},
      {"shared data", &userSharedDataDir, home(".local/share")},
      {"config", &userConfigurationBaseDir, home(".config")},
      {"cache", &userCacheBaseDir, home(".cache")},
      {"system data", &systemBaseDataDir, path("/usr/local/share")},
      {"system shared data", &systemSharedDataDir, path("/usr/local/share")},
      {"system config", &systemConfigurationBaseDir, path("/etc/xdg")},
      {"home", &userHomeDir, mHome},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::error_code ec = std::make_error_code(std::errc::io_error);
    EXPECT_EQ(c.folder(false, ec), c.expected);
    EXPECT_FALSE(ec);
  }
  EXPECT_FALSE(exists(home("Documents")));
}

TEST_F(TestHome, VariablesAndUserDirsOverrideTheDefaults)
{
  const TemporaryFolder temporaryElsewhere;
  const path elsewhere = pathOf(temporaryElsewhere);
  const ScopedEnvironment data("XDG_DATA_HOME", (elsewhere / "data").string());
  const ScopedEnvironment relative("XDG_CACHE_HOME", "relative/cache");
  const ScopedEnvironment dataDirs("XDG_DATA_DIRS", "relative:/opt/share:/usr/share");
  create_directories(home(".config"));
  std::ofstream(home(".config/user-dirs.dirs").string())
      << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_MUSIC_DIR=\"/srv/music\"\n";
  std::error_code ec;
  EXPECT_EQ(userBaseDataDir(false, ec), elsewhere / "data");
  EXPECT_EQ(userCacheBaseDir(false, ec), home(".cache"));
  EXPECT_EQ(systemBaseDataDir(false, ec), path("/opt/share"));
  EXPECT_EQ(userDocumentsDir(false, ec), home("Papers"));
  EXPECT_EQ(userMusicDir(false, ec), path("/srv/music"));
  EXPECT_EQ(desktopDir(false, ec), home("Desktop"));
}

TEST_F(TestHome, CreateMakesTheFolderAndTempDirLivesInTheCache)
{
  std::error_code ec;
  EXPECT_TRUE(is_directory(userConfigurationBaseDir(true, ec)));
  EXPECT_FALSE(ec);
  userHomeDir(true, ec);
  EXPECT_EQ(tempDir(ec), home(".cache/Cleanup At Startup"));
  EXPECT_TRUE(is_directory(home(".cache/Cleanup At Startup")));
  const path made = createTempDir("job", ec);
  EXPECT_EQ(made.parent_path(), home(".cache/Cleanup At Startup"));
}

TEST_F(TestHome, MissingHomeIsAFolderLookupError)
{
  const ScopedEnvironment noHome("HOME", "");
  if (getpwuid(getuid()) != nullptr)
    GTEST_SKIP() << "the password database names a home folder";
  std::error_code ec;
  EXPECT_TRUE(userDocumentsDir(false, ec).empty());
  EXPECT_EQ(ec, std::errc::not_a_directory);
}

std::string readText(const path& p)
{
  return readFileIntoString(p);
}

TEST_F(TestHome, MoveToTrashFollowsTheFreedesktopLayout)
{
  const TemporaryFolder temporaryWork;
  const path work = pathOf(temporaryWork);
  const TemporaryFolder temporaryData;
  const path data = pathOf(temporaryData);
  const ScopedEnvironment dataHome("XDG_DATA_HOME", data.string());
  writeToFile(work / "a b.txt", "first");
  create_directory(work / "folder");
  std::error_code ec;
  ASSERT_TRUE(move_to_trash(work / "a b.txt", ec)) << ec.message();
  const path trash = data / "Trash";
  EXPECT_FALSE(exists(home(".local/share/Trash")));
  EXPECT_EQ(readText(trash / path("files/a b.txt")), "first");
  const std::string info = readText(trash / path("info/a b.txt.trashinfo"));
  const std::string encoded = std::regex_replace((work / "a b.txt").string(), std::regex(" "), "%20");
  EXPECT_TRUE(
      std::regex_match(info, std::regex("\\[Trash Info\\]\nPath=" + encoded
                                        + "\nDeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n")))
      << info;

  writeToFile(work / "a b.txt", "second");
  ASSERT_TRUE(move_to_trash(work / "a b.txt"));
  EXPECT_EQ(readText(trash / path("files/a b.2.txt")), "second");
  EXPECT_TRUE(exists(trash / path("info/a b.2.txt.trashinfo")));

  EXPECT_TRUE(move_to_trash(work / "folder"));
  EXPECT_TRUE(is_directory(trash / path("files/folder")));
  EXPECT_FALSE(exists(work / "folder"));
}

TEST_F(TestHome, AFileOnAnotherVolumeGoesToThatVolumesTrash)
{
  struct stat shm = {};
  struct stat homeInfo = {};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(mHome.string().c_str(), &homeInfo) != 0 || shm.st_dev == homeInfo.st_dev
      || ::access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second writable volume";
  const path topTrash("/dev/shm/.Trash-" + std::to_string(::getuid()));
  const bool hadTopTrash = exists(topTrash);
  const path work = createTempDir(path("/dev/shm"), "vantrel-fs-test");
  const std::string name = work.filename().string() + "-file";
  writeToFile(work / path(name), "elsewhere");
  std::error_code ec;
  EXPECT_TRUE(move_to_trash(work / path(name), ec)) << ec.message();
  EXPECT_EQ(readText(topTrash / path("files") / path(name)), "elsewhere");
  EXPECT_TRUE(exists(topTrash / path("info") / path(name + ".trashinfo")));
  EXPECT_FALSE(exists(home(".local/share/Trash/files") / path(name)));

  remove_all(work);
  if (hadTopTrash)
  {
    remove(topTrash / path("files") / path(name));
    remove(topTrash / path("info") / path(name + ".trashinfo"));
  }
  else
    remove_all(topTrash);
}

TEST_F(TestHome, TrashingNothingOrAMissingPathFails)
{
  std::error_code ec;
  EXPECT_FALSE(platform::move_to_trash(path(), ec));
  EXPECT_EQ(ec, std::error_code(ENOENT, std::generic_category()));
  EXPECT_FALSE(platform::move_to_trash(home("missing"), ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(exists(home(".local/share/Trash/info/missing.trashinfo")));
  EXPECT_THROW(move_to_trash(home("missing")), filesystem_error);
}

TEST(PlatformFlags, HiddenMeansALeadingDot)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "plain", "");
  std::error_code ec;
  EXPECT_TRUE(is_hidden(path("/x/.profile"), ec));
  EXPECT_FALSE(is_hidden(path("/x/y"), ec));
  EXPECT_FALSE(is_hidden(folder / "plain", ec));
  EXPECT_FALSE(is_hidden(folder / path("."), ec));
  EXPECT_TRUE(set_hidden_property(folder / "plain", false, ec));
  EXPECT_FALSE(ec);
  EXPECT_FALSE(set_hidden_property(folder / "plain", true, ec));
  EXPECT_EQ(ec, std::errc::operation_not_supported);
  copy_file_attributes_ext(folder / "plain", folder / "other", ec);
  EXPECT_FALSE(ec);
}

TEST(PlatformFlags, ReadOnlyFollowsTheOwnerWriteBit)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "");
  std::error_code ec;
  EXPECT_FALSE(is_readonly(folder / "f", ec));
  EXPECT_FALSE(ec);
  EXPECT_TRUE(set_readonly_property(folder / "f", true, ec));
  EXPECT_TRUE(is_readonly(folder / "f", ec));
  EXPECT_EQ(status(folder / "f").permissions() & 0222, 0u);
  EXPECT_TRUE(set_readonly_property(folder / "f", false, ec));
  EXPECT_FALSE(is_readonly(folder / "f", ec));
  EXPECT_FALSE(is_readonly(folder / "missing", ec));
  EXPECT_EQ(ec, std::error_code(ENOENT, std::system_category()));
}

TEST(PlatformFlags, AliasesDoNotExistOnLinux)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "");
  std::error_code ec;
  EXPECT_TRUE(read_desktoplink(folder / "f", ec).empty());
  EXPECT_EQ(ec, std::error_code(ENOENT, std::generic_category()));
  EXPECT_THROW(read_desktoplink(folder / "f"), filesystem_error);
}

TEST(PlatformVolumes, FilesInOneFolderShareAVolumeThatIsLocal)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "a", "");
  writeToFile(folder / "b", "");
  std::error_code ec;
  EXPECT_TRUE(isOnSameVolume(folder / "a", folder / "b", ec));
  EXPECT_FALSE(ec);
  EXPECT_FALSE(isOnSameVolume(folder / "a", folder / "missing", ec));
  EXPECT_TRUE(ec);
  EXPECT_FALSE(get_space_may_timeout(folder, ec));
  EXPECT_FALSE(ec);
  EXPECT_GT(space(folder).capacity, 0u);
}

TEST(PlatformQueries, ProcessIdAndLinkLimit)
{
  EXPECT_EQ(currentProcessId(), static_cast<int>(::getpid()));
  EXPECT_NE(symlink_loop_maximum(), 0);
  std::error_code ec;
  EXPECT_TRUE(is_directory(temp_directory_path(ec)));
  EXPECT_EQ(privateUserTempDir(), temp_directory_path());
}

} // namespace
} // namespace vantrel::filesystem::test
