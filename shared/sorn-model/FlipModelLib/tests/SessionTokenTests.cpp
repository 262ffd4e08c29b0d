// The token file of a hosted session: made private and in full, read only
// from a private file of the same user, in a folder nobody else may enter.
// Run as the user nobody when the tests run as root, so that the checks meet
// files of another user and permission bits the system would otherwise waive.

#include "SessionToken.h"
#include "vantrel/testing/ScopedEnvironment.h"
#include "vantrel/testing/TemporaryFolder.h"
#include "vantrel/testing/UnprivilegedUser.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace vantrel::flip_model::detail;
namespace fs = std::filesystem;
using vantrel::testing::ScopedEnvironment;

// The message of the error `read` throws, or "" when it throws none.
template <class Read>
std::string refusal(Read&& read)
{
  try
  {
    read();
  }
  catch (const std::runtime_error& error)
  {
    return error.what();
  }
  return {};
}

TEST(SessionToken, TokensAre128RandomBitsIn32LowercaseHexDigits)
{
  const std::string first = drawSessionToken();
  EXPECT_TRUE(isSessionToken(first)) << first;
  EXPECT_NE(first, drawSessionToken());
  for (const char* text : {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789ABCDEF",
                           "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg"})
    EXPECT_FALSE(isSessionToken(text)) << text;
}

TEST(SessionToken, OnlyAPrivateFileOfTheSameUserIsRead)
{
  vantrel::testing::TemporaryFolder folder("session-token");
  const std::string token = drawSessionToken();
  const fs::path foreign = folder / "foreign.token";
  writeSessionToken(foreign, token);
  ASSERT_EQ(::chmod(foreign.c_str(), 0644), 0);
  const bool asRoot = ::geteuid() == 0;

  vantrel::testing::runAsUnprivilegedUser(
      [&]
      {
        if (asRoot)
        {
          EXPECT_NE(refusal([&] { readSessionToken(foreign); }).find("belongs to another user"), std::string::npos);
        }

        const fs::path own = folder / "own.token";
        writeSessionToken(own, token);
        struct stat info
        {
        };
        ASSERT_EQ(::stat(own.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(readSessionToken(own), token);

        const fs::path link = folder / "link.token";
        ASSERT_EQ(::symlink(own.c_str(), link.c_str()), 0);
        EXPECT_NE(refusal([&] { readSessionToken(link); }).find("cannot open"), std::string::npos);

        ASSERT_EQ(::chmod(own.c_str(), 0640), 0);
        EXPECT_NE(refusal([&] { readSessionToken(own); }).find("read or written by others"), std::string::npos);

        const fs::path malformed = folder / "malformed.token";
        writeSessionToken(malformed, "not a token");
        EXPECT_NE(refusal([&] { readSessionToken(malformed); }).find("does not hold a token"), std::string::npos);
        EXPECT_NE(refusal([&] { readSessionToken(folder / "missing.token"); }).find("no session token"),
                  std::string::npos);

        // Writing again replaces the file in one step, never through a link.
        writeSessionToken(link, token);
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_EQ(readSessionToken(link), token);
        EXPECT_EQ(::stat(own.c_str(), &info), 0);
      },
      {folder.path()});
}

TEST(SessionToken, TheFolderIsTheRuntimeFolderWhenPrivateElseAPrivateOneInTheTemporaryFolder)
{
  vantrel::testing::TemporaryFolder folder("session-token-folder");
  vantrel::testing::runAsUnprivilegedUser(
      [&]
      {
        const fs::path runtime = folder / "runtime";
        const fs::path temporary = folder / "tmp";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(temporary.c_str(), 0777), 0);
        ScopedEnvironment tmpdir("TMPDIR", temporary.string());
        {
          ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.string());
          EXPECT_EQ(sessionTokenFolder(), runtime);
          EXPECT_EQ(sessionTokenPath(9090), runtime / "vantrel-collaboration-9090.token");
        }

        const fs::path fallback = temporary / ("vantrel-collaboration-" + std::to_string(::geteuid()));
        ASSERT_EQ(::chmod(runtime.c_str(), 0755), 0);
        {
          ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.string());
          EXPECT_EQ(sessionTokenFolder(), fallback) << "a runtime folder others may enter is not used";
        }
        ScopedEnvironment xdg("XDG_RUNTIME_DIR");
        EXPECT_EQ(sessionTokenFolder(), fallback);
        struct stat info
        {
        };
        ASSERT_EQ(::stat(fallback.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        ASSERT_EQ(::chmod(fallback.c_str(), 0755), 0);
        EXPECT_NE(refusal([] { sessionTokenFolder(); }).find("not a private folder"), std::string::npos);
        ASSERT_EQ(::rmdir(fallback.c_str()), 0);
        ASSERT_EQ(::symlink(runtime.c_str(), fallback.c_str()), 0);
        EXPECT_NE(refusal([] { sessionTokenFolder(); }).find("not a private folder"), std::string::npos);
      },
      {folder.path()});
}

} // namespace
