// Moving to the trash on disk, as the freedesktop.org trash layout has it: the home trash under
// the user's data folder, or the trash at the top of the source's volume when the home trash
// lies on another one.

#include "ErrorCodes.h"
#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/LexicalPathUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <cctype>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::filesystem
{

using detail::errc;
using detail::lastSystemError;

namespace
{

// Percent-encodes a path for the Path= line of a .trashinfo record; "/" stays.
std::string percentEncoded(const std::string& text)
{
  static const char* kHex = "0123456789ABCDEF";
  std::string result;
  for (unsigned char c : text)
  {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      result += static_cast<char>(c);
    else
    {
      result += '%';
      result += kHex[c >> 4];
      result += kHex[c & 15];
    }
  }
  return result;
}

std::string localTimeText(const char* format)
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  const std::size_t size = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, size);
}

// Reserves a name in the trash by creating its .trashinfo record exclusively.
bool reserveTrashName(const path& info, const std::string& name, const std::string& originalPath, std::error_code& ec)
{
  const path record = info / path(name + ".trashinfo");
  const int fd = ::open(record.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
  {
    ec = lastSystemError();
    return false;
  }
  const std::string text = "[Trash Info]\nPath=" + percentEncoded(originalPath)
                           + "\nDeletionDate=" + localTimeText("%Y-%m-%dT%H:%M:%S") + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (!written)
    ec = lastSystemError();
  ::close(fd);
  if (!written)
    ::unlink(record.string().c_str());
  return written;
}

// Makes a trash folder with its files/ and info/ folders.
bool prepareTrash(const path& trash, mode_t mode, std::error_code& ec)
{
  if (::mkdir(trash.string().c_str(), mode) != 0 && errno != EEXIST)
  {
    if (errno != ENOENT)
    {
      ec = lastSystemError();
      return false;
    }
    create_directories(trash, ec);
    if (ec)
      return false;
    ::chmod(trash.string().c_str(), mode);
  }
  create_directories(trash / path("files"), ec);
  if (!ec)
    create_directories(trash / path("info"), ec);
  return !ec;
}

// The trash of the volume a path lies on, for paths the home trash cannot take without copying:
// $topdir/.Trash/$uid when an administrator made a sticky .Trash there, else $topdir/.Trash-$uid.
path topDirectoryTrash(const path& source, dev_t device, std::error_code& ec)
{
  path top = source;
  while (true)
  {
    const path parent = top.parent_path();
    struct stat parentInfo = {};
    if (parent.empty() || parent == top || ::stat(parent.string().c_str(), &parentInfo) != 0
        || parentInfo.st_dev != device)
      break;
    top = parent;
  }
  const std::string uid = std::to_string(::getuid());
  const path shared = top / path(".Trash");
  struct stat sharedInfo = {};
  if (::lstat(shared.string().c_str(), &sharedInfo) == 0 && S_ISDIR(sharedInfo.st_mode)
      && (sharedInfo.st_mode & S_ISVTX) != 0)
  {
    const path own = shared / path(uid);
    std::error_code sharedEc;
    if (prepareTrash(own, 0700, sharedEc))
      return own;
  }
  const path own = top / path(".Trash-" + uid);
  return prepareTrash(own, 0700, ec) ? own : path();
}

// Moves a path into a prepared trash folder under a free name, with its .trashinfo record.
bool moveIntoTrash(const path& source, const path& trash, std::error_code& ec)
{
  const path files = trash / path("files");
  const path info = trash / path("info");
  const std::string name = normalizedFilename(source).string();
  const std::string stem = path(name).stem().string();
  const std::string extension = path(name).extension().string();
  for (int attempt = 0; attempt < 1000; ++attempt)
  {
    const std::string candidate = attempt == 0 ? name : stem + "." + std::to_string(attempt + 1) + extension;
    if (exists_or_false(files / path(candidate)))
      continue;
    if (!reserveTrashName(info, candidate, source.string(), ec))
    {
      if (ec == std::errc::file_exists)
        continue;
      return false;
    }
    if (::rename(source.string().c_str(), (files / path(candidate)).string().c_str()) != 0)
    {
      ec = lastSystemError();
      ::unlink((info / path(candidate + ".trashinfo")).string().c_str());
      return false;
    }
    ec.clear();
    return true;
  }
  ec = errc(std::errc::file_exists);
  return false;
}

} // namespace

bool platform::move_to_trash(const path& p, std::error_code& ec)
{
  if (p.empty())
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return false;
  }
  const path source = normalizedPath(absolute(p, ec));
  if (ec)
    return false;
  struct stat sourceInfo = {};
  if (::lstat(source.string().c_str(), &sourceInfo) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  const path data = userBaseDataDir(false, ec);
  if (ec)
    return false;
  const path homeTrash = data / path("Trash");
  if (!prepareTrash(homeTrash, 0700, ec))
    return false;
  struct stat trashInfo = {};
  if (::stat(homeTrash.string().c_str(), &trashInfo) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  if (trashInfo.st_dev == sourceInfo.st_dev)
    return moveIntoTrash(source, homeTrash, ec);
  const path topTrash = topDirectoryTrash(source, sourceInfo.st_dev, ec);
  return !ec && moveIntoTrash(source, topTrash, ec);
}

} // namespace vantrel::filesystem
