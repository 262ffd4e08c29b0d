#include "FilesystemLibTestHelpers.h"
#include "vantrel/filesystem/DirectoryIterator.h"
#include "vantrel/filesystem/File.h"
#include "vantrel/logging/LogCapture.h"
#include "vantrel/testing/DeathTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantrel::filesystem::test
{
namespace
{

using ::testing::MatchesRegex;

TEST(VfsRootName, BeginsWithTwoSlashesAndAnAngleBracket)
{
  struct Case
  {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"//<", true},    {"//<vfs>", true}, {"//<vfs>/a", true}, {"/<vfs>", false},
                        {"//vfs", false}, {"//", false},     {"", false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isVfsRootName(path(c.text)), c.expected);
  }
  EXPECT_TRUE(isVfsRootName(path("//<vfs>/a").root_name()));
}

TEST(VfsRootName, DerootKeepsTheRootDirectoryAndTheRest)
{
  EXPECT_EQ(deroot(path("//<vfs>/a/b")).string(), "/a/b");
  EXPECT_EQ(deroot(path("//<vfs>/")).string(), "/");
  EXPECT_EQ(deroot(path("//<vfs>")).string(), "");
}

TEST(VfsRegistry, FindsARegisteredFilesystemUntilItIsUnregistered)
{
  {
    RegisteredMemoryVfs vfs("//<vfs>");
    EXPECT_EQ(findVfs(path("//<vfs>")), &vfs.filesystem());
    EXPECT_EQ(findVfs(path("//<other>")), nullptr);
  }
  EXPECT_EQ(findVfs(path("//<vfs>")), nullptr);
}

TEST(VfsRegistryDeathTest, RefusesADoubleRegistrationAndAnUnknownName)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        registerVfs("//<twice>", makeMemoryFilesystem());
        registerVfs("//<twice>", makeMemoryFilesystem());
      },
      "ASSERT");
  VANTREL_EXPECT_ASSERTION_DEATH(registerVfs("/plain", makeMemoryFilesystem()), "ASSERT");
  VANTREL_EXPECT_ASSERTION_DEATH(unregisterVfs("//<never>"), "ASSERT");
}

TEST(UnregisteredRoot, EveryOperationFailsAndLogsTheRoot)
{
  const path p("//<none>/x");
  std::error_code ec;
  {
    logging::LogCapture capture;
    EXPECT_EQ(file_size(p, ec), 0u);
    EXPECT_EQ(ec, unhandledVfsError());
    ec.clear();
    EXPECT_EQ(status(p, ec), file_status(file_type::none, kPermsNotKnown));
    EXPECT_EQ(ec, unhandledVfsError());
    const std::string line = "[^\n]*: error: unhandled virtual filesystem: \"//<none>\"\n";
    EXPECT_THAT(capture.capturedLogText(), MatchesRegex(line + line));
  }

  logging::LogCapture capture;
  EXPECT_THROW(file_size(p), filesystem_error);
  EXPECT_THROW(status(p), filesystem_error);
  EXPECT_THROW(create_directories(p), filesystem_error);
  EXPECT_THROW(touch(p), filesystem_error);
  EXPECT_FALSE(exists_or_false(p));

  directory_iterator listing(p, ec);
  EXPECT_EQ(ec, unhandledVfsError());
  EXPECT_TRUE(listing == directory_iterator());

  File file(p);
  EXPECT_FALSE(file.isValid());
  file.open(kOpenOut, ec);
  EXPECT_EQ(ec, unhandledVfsError());
  EXPECT_FALSE(file.isOpen());
  EXPECT_NO_THROW(file.close());
}

TEST(UnregisteredRoot, QuotesAndEscapesTheRootNameInTheLog)
{
  logging::LogCapture capture;
  std::error_code ec;
  status(path("//<a\"&b>/x"), ec);
  EXPECT_THAT(capture.capturedLogText(),
              MatchesRegex("[^\n]*: error: unhandled virtual filesystem: \"//<a&\"&&b>\"\n"));
}

TEST(UnregisteredRoot, TemporaryFoldersUnderItEndWithTheError)
{
  logging::LogCapture capture;
  std::error_code ec;
  EXPECT_TRUE(createTempDir(path("//<none>/tmp"), "x", ec).empty());
  EXPECT_EQ(ec, unhandledVfsError());
}

TEST(Dispatch, ASecondPathUnderAVirtualRootNeverReachesTheDisk)
{
  RegisteredMemoryVfs vfs("//<vfs>");
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "target", "t");
  std::error_code ec;
  create_symlink(folder / "target", vfs.at("/link"), ec);
  EXPECT_EQ(ec, std::errc::cross_device_link);
  rename(folder / "target", vfs.at("/moved"), ec);
  EXPECT_EQ(ec, std::errc::cross_device_link);
  EXPECT_TRUE(exists(folder / "target"));
  EXPECT_FALSE(exists(path("/<vfs>")));
}

TEST(Dispatch, AVirtualFirstPathTakesTheSecondPathIntoTheSameFilesystem)
{
  RegisteredMemoryVfs vfs("//<vfs>");
  writeToFile(vfs.at("/a"), "a");
  rename(vfs.at("/a"), path("/b"));
  EXPECT_EQ(readFileIntoString(vfs.at("/b")), "a");
  EXPECT_FALSE(exists(path("/b")));
}

TEST(Dispatch, SettingAVirtualCurrentPathLeavesTheProcessAlone)
{
  RegisteredMemoryVfs vfs("//<vfs>");
  const path before = current_path();
  current_path(vfs.at("/somewhere"));
  EXPECT_EQ(current_path(), before);
  std::error_code ec;
  EXPECT_EQ(vfs.filesystem().current_path(ec).string(), "/somewhere");
}

TEST(Dispatch, SameVolumeOfVirtualPathsComparesTheirRoots)
{
  std::error_code ec;
  EXPECT_TRUE(isOnSameVolume(path("//<a>/x"), path("//<a>/y"), ec));
  EXPECT_FALSE(isOnSameVolume(path("//<a>/x"), path("//<b>/x"), ec));
}

} // namespace
} // namespace vantrel::filesystem::test
