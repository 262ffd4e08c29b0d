#include "FilesystemLibTestHelpers.h"
#include "vantrel/filesystem/File.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <thread>

// GCC 12 warns falsely inside std::regex's compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace vantrel::filesystem::test
{
namespace
{

TEST(DiskFile, OpeningAMissingFileForReadingFailsAndWritingCreatesIt)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  File file(folder / "f");
  std::error_code ec;
  file.open(kOpenIn, ec);
  EXPECT_EQ(ec, std::errc::io_error);
  EXPECT_EQ(ec.category(), std::generic_category());
  EXPECT_FALSE(file.isOpen());
  EXPECT_THROW(file.open(kOpenIn), filesystem_error);

  file.open(kOpenOut | kOpenTrunc, ec);
  EXPECT_FALSE(ec);
  EXPECT_TRUE(exists(folder / "f"));
  file.close();
}

TEST(DiskFile, ClosingAFileThatIsNotOpenIsAnError)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  File file(folder / "f");
  std::error_code ec;
  file.close(ec);
  EXPECT_EQ(ec, std::errc::bad_file_descriptor);
  try
  {
    file.close();
    ADD_FAILURE() << "closing a closed file must throw";
  }
  catch (const filesystem_error& error)
  {
    EXPECT_EQ(std::string(error.what()).rfind("Failed closing file: " + (folder / "f").string(), 0), 0u);
  }
}

TEST(DiskFile, CopiesShareTheOpenState)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  File file(folder / "f");
  File copy = file;
  file.open(kOpenOut) << "shared";
  EXPECT_TRUE(copy.isOpen());
  copy.close();
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(readFileIntoString(folder / "f"), "shared");
}

TEST(DiskFileDeathTest, OpeningTwiceIsAProgrammingError)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  File file(folder / "f");
  file.open(kOpenOut);
  VANTREL_EXPECT_ASSERTION_DEATH(file.open(kOpenOut), "ASSERT '!isOpen\\(\\)'");
}

TEST(WithStream, ClosesTheFileWhenTheWorkThrows)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  File file(folder / "f");
  std::error_code ec;
  EXPECT_THROW(detail::withStream(file, kOpenOut, ec,
                                  [](std::iostream& stream)
                                  {
                                    stream << "partial";
                                    throw std::runtime_error("work failed");
                                  }),
               std::runtime_error);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(readFileIntoString(folder / "f"), "partial");
}

TEST(WholeFiles, WriteAndReadBackEveryByte)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  const std::string bytes("a\0b\r\n\xff", 6);
  writeToFile(folder / "f", bytes);
  EXPECT_EQ(readFileIntoString(folder / "f"), bytes);
  writeToFile(folder / "f", "");
  EXPECT_EQ(file_size(folder / "f"), 0u);
  try
  {
    readFileIntoString(folder / "missing");
    ADD_FAILURE() << "reading a missing file must throw";
  }
  catch (const filesystem_error& error)
  {
    EXPECT_EQ(error.path1(), folder / "missing");
    EXPECT_EQ(std::string(error.what()).rfind("Failed opening/closing file: ", 0), 0u);
  }
}

TEST(WholeFiles, AreFilesEqualComparesChunkByChunk)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "a", "12345678");
  writeToFile(folder / "b", "12345678");
  writeToFile(folder / "c", "12345679");
  writeToFile(folder / "e1", "");
  writeToFile(folder / "e2", "");
  struct Case
  {
    const char* a;
    const char* b;
    std::size_t chunk;
    bool equal;
  };
  const Case cases[] = {{"a", "b", 4, true},    {"a", "b", 3, true},   {"a", "b", 1, true},  {"a", "c", 3, false},
                        {"a", "c", 100, false}, {"e1", "e2", 4, true}, {"a", "e1", 4, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + std::to_string(c.chunk));
    std::error_code ec;
    EXPECT_EQ(areFilesEqual(folder / c.a, folder / c.b, ec, c.chunk), c.equal);
    EXPECT_FALSE(ec);
  }
  std::error_code ec;
  EXPECT_FALSE(areFilesEqual(folder / "a", folder / "missing", ec));
  EXPECT_TRUE(ec);
}

TEST(TempFolders, RandomNamesHaveTheDocumentedShape)
{
  const std::string name = randomFileName("x");
  const std::string pid = std::to_string(currentProcessId());
  EXPECT_EQ(name.size(), 1 + pid.size() + 28);
  EXPECT_TRUE(std::regex_match(name, std::regex("x-" + pid + "-[0-9]{8}T[0-9]{6}-[a-z0-9]{10}"))) << name;
  EXPECT_NE(randomFileName("x"), randomFileName("x"));
}

TEST(TempFolders, CreateTempDirMakesANewEmptyFolder)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  const path made = createTempDir(folder, "bundle");
  EXPECT_TRUE(is_directory(made));
  EXPECT_TRUE(is_empty(made));
  EXPECT_EQ(made.parent_path(), folder);
  EXPECT_EQ(made.filename().string().rfind("bundle-", 0), 0u);

  writeToFile(folder / "file", "");
  std::error_code ec;
  EXPECT_TRUE(createTempDir(folder / "file", "x", ec).empty());
  EXPECT_TRUE(ec);
  EXPECT_THROW(createTempDir(folder / "file", "x"), filesystem_error);
}

// A filesystem on which every name is already taken.
class AllNamesTaken : public MemoryFilesystem
{
public:
  bool create_directories(const path&, std::error_code& ec) override
  {
    ++mAttempts;
    ec.clear();
    return false;
  }
  int mAttempts = 0;
};

TEST(TempFolders, CreateTempDirGivesUpWhenEveryNameIsTaken)
{
  auto filesystem = std::make_unique<AllNamesTaken>();
  AllNamesTaken* taken = filesystem.get();
  RegisteredMemoryVfs vfs("//<taken>", std::move(filesystem));
  std::error_code ec;
  EXPECT_TRUE(createTempDir(vfs.at("/tmp"), "x", ec).empty());
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_GT(taken->mAttempts, 1);
  EXPECT_THROW(createTempDir(vfs.at("/tmp"), "x"), filesystem_error);
}

TEST(TempFolders, HelperRemovesItsFolderWithTheContents)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  {
    const detail::TempDirHelper helper(folder / "scratch");
    writeToFile(helper.path() / path("f"), "x");
    EXPECT_TRUE(exists(helper.path()));
  }
  EXPECT_FALSE(exists(folder / "scratch"));
}

TEST(StatusQuestions, OrFalseFormsNeverFail)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "");
  struct Case
  {
    const char* name;
    path p;
    bool exists, directory, regular, noDirectory, noRegular;
  };
  const Case cases[] = {
      {"missing", folder / "missing", false, false, false, true, true},
      {"file", folder / "f", true, false, true, true, false},
      {"folder", folder, true, true, false, false, true},
      {"through a file", folder / "f/x", false, false, false, false, false}, // ENOTDIR is no answer
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exists_or_false(c.p), c.exists);
    EXPECT_EQ(is_directory_or_false(c.p), c.directory);
    EXPECT_EQ(is_regular_file_or_false(c.p), c.regular);
    EXPECT_EQ(is_no_directory_or_false(c.p), c.noDirectory);
    EXPECT_EQ(is_no_regular_file_or_false(c.p), c.noRegular);
  }
}

TEST(StatusQuestions, FolderPathOfFilesFoldersAndMissingPaths)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "");
  std::error_code ec;
  EXPECT_EQ(folder_path(folder / "f", ec), folder);
  EXPECT_EQ(folder_path(folder, ec), folder);
  EXPECT_EQ(folder_path(folder / "missing/x/", ec), folder / "missing");
}

TEST(DiskStatus, MissingPathsAnswerNotFoundWithTheSystemError)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  std::error_code ec;
  EXPECT_EQ(status(folder / "missing", ec).type(), file_type::not_found);
  EXPECT_EQ(ec, std::error_code(ENOENT, std::system_category()));
  EXPECT_FALSE(exists(folder / "missing", ec));
  EXPECT_EQ(ec.value(), ENOENT);
  EXPECT_TRUE(exists(folder, ec));
  EXPECT_FALSE(ec);
}

TEST(DiskStatus, StatusKnownAndIsOtherFollowTheirTypes)
{
  EXPECT_FALSE(status_known(file_status(file_type::regular, kPermsNotKnown)));
  EXPECT_TRUE(status_known(file_status(file_type::not_found, 0)));
  for (file_type type : {file_type::socket, file_type::unknown, file_type::fifo})
    EXPECT_TRUE(is_other(file_status(type)));
  for (file_type type : {file_type::directory, file_type::regular, file_type::symlink})
    EXPECT_FALSE(is_other(file_status(type)));
  EXPECT_TRUE(exists(file_status(file_type::unknown)));
}

TEST(DiskStatus, LastWriteTimeKeepsWholeSeconds)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "");
  const file_time_type when{std::chrono::microseconds(1'700'000'000'250'000)};
  last_write_time(folder / "f", when);
  EXPECT_EQ(last_write_time(folder / "f"), file_time_type{std::chrono::seconds(1'700'000'000)});
}

TEST(DiskStatus, ThrowingFormsNameTheOperationAndThePaths)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  try
  {
    create_directory(folder / "a/b", folder);
    ADD_FAILURE();
  }
  catch (const filesystem_error& error)
  {
    EXPECT_EQ(std::string(error.what())
                  .rfind("create_directory() from template failed: " + (folder / "a/b").string() + " - "
                             + folder.string() + ": ",
                         0),
              0u)
        << error.what();
  }
}

} // namespace
} // namespace vantrel::filesystem::test
