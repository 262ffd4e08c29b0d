#include "BoostEcAdapter.h"
#include "vantrel/filesystem/FilesystemTypes.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vantrel::filesystem
{
namespace
{

TEST(FilesystemError, WhatJoinsMessagePathsAndTheErrorText)
{
  struct Case
  {
    const char* name;
    filesystem_error error;
    std::string what;
  };
  const std::error_code noSuchFile(ENOENT, std::system_category());
  const Case cases[] = {
      {"two paths, clear code", filesystem_error("rename() failed", path("/a"), path("/b"), {}),
       "rename() failed: /a - /b"},
      {"two paths and a code", filesystem_error("rename() failed", path("/a"), path("/b"), noSuchFile),
       "rename() failed: /a - /b: " + noSuchFile.message()},
      {"empty message and a code", filesystem_error("", noSuchFile), noSuchFile.message()},
      {"paths are bytes, unquoted", filesystem_error("status() failed", path("/x \"y\""), {}),
       "status() failed: /x \"y\""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.error.what(), c.what);
  }
  const filesystem_error error("copy() failed", path("/from"), path("/to"), noSuchFile);
  EXPECT_EQ(error.path1(), path("/from"));
  EXPECT_EQ(error.path2(), path("/to"));
  EXPECT_EQ(error.code(), noSuchFile);
}

TEST(FileStatusConversion, EveryBoostTypeComesBackExceptReparseFiles)
{
  namespace bfs = boost::filesystem;
  for (bfs::file_type type :
       {bfs::status_error, bfs::file_not_found, bfs::regular_file, bfs::directory_file, bfs::symlink_file,
        bfs::block_file, bfs::character_file, bfs::fifo_file, bfs::socket_file, bfs::type_unknown, bfs::reparse_file})
  {
    SCOPED_TRACE(type);
    const bfs::file_status original(type, bfs::owner_read);
    const file_status converted = toFileStatus(original);
    EXPECT_EQ(converted.permissions(), static_cast<std::uint32_t>(bfs::owner_read));
    const bfs::file_status back = toBoostFileStatus(converted);
    EXPECT_EQ(back.type(), type == bfs::reparse_file ? bfs::type_unknown : type);
  }
  EXPECT_EQ(toFileStatus(bfs::file_status(bfs::status_error)).type(), file_type::none);
  EXPECT_EQ(toFileStatus(bfs::file_status(bfs::reparse_file)).type(), file_type::unknown);
}

TEST(BoostErrorConversion, KeepsValuesAndMapsCategories)
{
  EXPECT_EQ(detail::toStdErrorCode({}), std::error_code(0, std::system_category()));
  EXPECT_EQ(detail::toStdErrorCode({2, boost::system::system_category()}), std::error_code(2, std::system_category()));
  EXPECT_EQ(detail::toStdErrorCode({2, boost::system::generic_category()}),
            std::error_code(2, std::generic_category()));
  std::error_code target(5, std::generic_category());
  {
    detail::BoostEcAdapter adapter(target);
  }
  EXPECT_FALSE(target);
}

TEST(FilesystemValues, PrintThemselvesByName)
{
  std::ostringstream stream;
  stream << file_status(file_type::directory, 0755) << ' ' << space_info{3, 2, 1};
  EXPECT_EQ(stream.str(),
            "file_status{type: directory, permissions: 755} space_info{capacity: 3, free: 2, available: 1}");
}

} // namespace
} // namespace vantrel::filesystem
