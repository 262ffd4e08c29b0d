#pragma once

// Conveniences over the filesystem operations: folders of paths, unique temporary folders, whole
// files and their comparison, and status questions that never report errors.

#include "vantrel/filesystem/FilesystemTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace vantrel::filesystem
{

// The path itself when it is a folder, else the parent of its normal form.
path folder_path(const path& p, std::error_code& ec);

// prefix-<pid>-<YYYYmmddTHHMMSS>-<ten random characters>
std::string randomFileName(const std::string& prefix);

// A new, empty folder named by randomFileName inside the parent (by default tempDir()).
// Gives up with file_exists after a bounded number of names that were all taken.
path createTempDir(const path& parent, const std::string& prefix, std::error_code& ec);
path createTempDir(const path& parent, const std::string& prefix);
path createTempDir(const std::string& prefix, std::error_code& ec);
path createTempDir(const std::string& prefix);

// Both throw filesystem_error "Failed opening/closing file".
void writeToFile(const path& p, std::string_view bytes);
std::string readFileIntoString(const path& p);

// Compares contents chunk by chunk; a difference is an answer, I/O trouble is EIO.
bool areFilesEqual(const path& a, const path& b, std::error_code& ec, std::size_t chunkSize = 65536);

bool exists_or_false(const path& p);
bool is_directory_or_false(const path& p);
bool is_regular_file_or_false(const path& p);
// True also when the path is missing.
bool is_no_directory_or_false(const path& p);
bool is_no_regular_file_or_false(const path& p);

namespace detail
{

// Owns a folder for its lifetime: created by the constructor, removed with its contents after.
class TempDirHelper
{
public:
  explicit TempDirHelper(filesystem::path p);
  ~TempDirHelper();
  TempDirHelper(const TempDirHelper&) = delete;
  TempDirHelper& operator=(const TempDirHelper&) = delete;

  const filesystem::path& path() const { return mPath; }

private:
  filesystem::path mPath;
};

} // namespace detail

} // namespace vantrel::filesystem
