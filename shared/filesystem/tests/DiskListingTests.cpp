#include "FilesystemLibTestHelpers.h"
#include "vantrel/filesystem/DirectoryIterator.h"
#include "vantrel/filesystem/RecursiveDirectoryIterator.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/testing/UnprivilegedUser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vantrel::filesystem::test
{
namespace
{

TEST(DirectoryEntry, WithoutImplementationIsEmptyAndOfUnknownType)
{
  const directory_entry entry;
  EXPECT_TRUE(entry.path().empty());
  EXPECT_EQ(entry.status(), file_status(file_type::none, 0xFFFF));
  EXPECT_TRUE(static_cast<const path&>(entry).empty());
}

TEST(DiskListing, RepeatedDereferencesGiveTheSameEntryUntilTheNextIncrement)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "a", "");
  writeToFile(folder / "b", "");
  directory_iterator it(folder);
  const directory_entry* first = &*it;
  EXPECT_EQ(&*it, first);
  const path firstPath = it->path();
  ++it;
  EXPECT_NE(it->path(), firstPath);
  EXPECT_EQ(it->path().parent_path(), folder);
}

TEST(DiskListing, ABrokenLinkIsMissingButStillALink)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  create_symlink(folder / "nowhere", folder / "broken");
  directory_iterator it(folder);
  ASSERT_TRUE(it != directory_iterator());
  EXPECT_EQ(it->status().type(), file_type::not_found);
  EXPECT_EQ(it->symlink_status().type(), file_type::symlink);
  std::error_code ec;
  EXPECT_EQ(it->status(ec).type(), file_type::not_found);
  EXPECT_TRUE(ec);
}

TEST(DiskListing, EntriesAnswerSizesTimesAndHiddenNames)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / ".hidden", "four");
  directory_iterator it(folder);
  EXPECT_EQ(it->file_size(), 4u);
  EXPECT_EQ(it->hard_link_count(), 1u);
  EXPECT_EQ(it->last_write_time(), last_write_time(folder / ".hidden"));
  EXPECT_TRUE(it->is_hidden());
  remove(folder / ".hidden");
  EXPECT_THROW(it->file_size(), filesystem_error);
}

TEST(DiskListing, CopiesOfAListingAdvanceTogether)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  for (const char* name : {"a", "b", "c"})
    writeToFile(folder / name, "");
  directory_iterator a(folder);
  directory_iterator b = a;
  EXPECT_TRUE(a == b);
  ++b;
  std::size_t remaining = 0;
  for (; a != directory_iterator(); ++a)
    ++remaining;
  EXPECT_EQ(remaining, 2u);
}

TEST(DiskCopy, LinksInsideAFolderAreCopiedAsLinks)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  create_directories(folder / "src/sub");
  writeToFile(folder / "src/sub/f", "x");
  create_directory_symlink(path("sub"), folder / "src/link");
  copy(folder / "src", folder / "dst", copy_options::recursive);
  EXPECT_TRUE(is_symlink(folder / "dst/link"));
  EXPECT_EQ(read_symlink(folder / "dst/link"), path("sub"));
  EXPECT_EQ(readFileIntoString(folder / "dst/sub/f"), "x");
}

TEST(DiskCopy, AFileIntoAFolderKeepsItsNameAndANamedPipeIsRefused)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "x");
  create_directory(folder / "into");
  path told;
  std::error_code ec;
  copy(
      folder / "f", folder / "into", copy_options::none, [](const path&) { return true; },
      [&](const path&, const path& target) { told = target; }, ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(told, folder / "into/f");
  EXPECT_EQ(readFileIntoString(folder / "into/f"), "x");

  ASSERT_EQ(::mkfifo((folder / "pipe").string().c_str(), 0600), 0);
  copy(folder / "pipe", folder / "pipe-copy", ec);
  EXPECT_EQ(ec, std::error_code(EOPNOTSUPP, std::generic_category()));
  EXPECT_FALSE(exists(folder / "pipe-copy"));
  EXPECT_TRUE(is_other(folder / "pipe"));
}

TEST(DiskCopyDeathTest, OptionsThatCannotTakeEffectAreRefused)
{
  const TemporaryFolder temporary;
  const path folder = pathOf(temporary);
  writeToFile(folder / "f", "x");
  VANTREL_EXPECT_ASSERTION_DEATH(copy_file(folder / "f", folder / "g", copy_options::skip_existing), "ASSERT");
  VANTREL_EXPECT_ASSERTION_DEATH(copy(folder / "f", folder / "g", copy_options::create_symlinks), "ASSERT");
}

TEST(DiskWalk, AnUnreadableFolderIsReportedOrSkipped)
{
  // Root reads every folder, so the walk runs as an ordinary user.
  vantrel::testing::runAsUnprivilegedUser(
      []
      {
        const TemporaryFolder temporary;
        const path folder = pathOf(temporary);
        create_directories(folder / "tree/locked");
        create_directories(folder / "tree/open");
        permissions(folder / "tree/locked", perms(0));
        std::error_code ec;
        std::size_t errors = 0;
        for (recursive_directory_iterator it(folder / "tree", ec), end; it != end; it.increment(ec))
          errors += ec ? 1 : 0;
        EXPECT_EQ(errors, 1u);
        std::size_t visited = 0;
        for (recursive_directory_iterator it(folder / "tree", directory_options::skip_permission_denied), end;
             it != end; ++it)
          ++visited;
        EXPECT_EQ(visited, 2u);
        permissions(folder / "tree/locked", perms(0700));
      });
}

} // namespace
} // namespace vantrel::filesystem::test
