#include "BoostEcAdapter.h"
#include "Dispatch.h"
#include "ErrorCodes.h"
#include "HiddenName.h"
#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/LexicalPathUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace vantrel::filesystem
{

using detail::errc;
using detail::lastSystemError;

namespace
{

// An XDG variable counts only when it holds an absolute path.
std::string absoluteEnv(const char* name)
{
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeText()
{
  if (std::string home = absoluteEnv("HOME"); !home.empty())
    return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return {};
}

// The first absolute entry of a colon-separated list, or the fallback.
std::string firstOfList(const char* name, const std::string& fallback)
{
  const char* value = std::getenv(name);
  std::string list = value != nullptr ? value : "";
  std::size_t start = 0;
  while (start <= list.size())
  {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos)
      end = list.size();
    std::string entry = list.substr(start, end - start);
    if (!entry.empty() && entry[0] == '/')
      return entry;
    start = end + 1;
  }
  return fallback;
}

// The value of a user folder in user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Documents"), or empty.
std::string userDirsEntry(const std::string& key, const std::string& home)
{
  std::string config = absoluteEnv("XDG_CONFIG_HOME");
  if (config.empty())
    config = home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(file, line))
  {
    const std::string prefix = key + "=\"";
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 || line.back() != '"')
      continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.compare(0, 5, "$HOME") == 0)
      value = home + value.substr(5);
    if (!value.empty() && value[0] == '/')
      return value;
  }
  return {};
}

enum class Folder
{
  desktop,
  userData,
  systemData,
  userConfig,
  systemConfig,
  userCache,
  documents,
  music,
};

path folderPath(Folder folder, const std::string& home)
{
  auto userFolder = [&](const char* env, const char* fallback) -> path
  {
    std::string value = absoluteEnv(env);
    if (value.empty() && !home.empty())
      value = home + fallback;
    return path(value);
  };
  auto userDir = [&](const char* key, const char* fallback) -> path
  {
    if (home.empty())
      return {};
    std::string value = userDirsEntry(key, home);
    return path(value.empty() ? home + fallback : value);
  };
  switch (folder)
  {
  case Folder::desktop:
    return userDir("XDG_DESKTOP_DIR", "/Desktop");
  case Folder::documents:
    return userDir("XDG_DOCUMENTS_DIR", "/Documents");
  case Folder::music:
    return userDir("XDG_MUSIC_DIR", "/Music");
  case Folder::userData:
    return userFolder("XDG_DATA_HOME", "/.local/share");
  case Folder::userConfig:
    return userFolder("XDG_CONFIG_HOME", "/.config");
  case Folder::userCache:
    return userFolder("XDG_CACHE_HOME", "/.cache");
  case Folder::systemData:
    return path(firstOfList("XDG_DATA_DIRS", "/usr/local/share"));
  case Folder::systemConfig:
    return path(firstOfList("XDG_CONFIG_DIRS", "/etc/xdg"));
  }
  return {};
}

path findSystemFolder(Folder folder, bool create, std::error_code& ec, const std::string& subFolder = {})
{
  path result = folderPath(folder, homeText());
  if (result.empty())
  {
    ec = errc(std::errc::not_a_directory);
    return {};
  }
  if (!subFolder.empty())
    result /= path(subFolder);
  if (create)
    create_directories(result, ec);
  else
    ec.clear();
  return result;
}

constexpr const char* kCleanupFolder = "Cleanup At Startup";

// The inode flags; false with the error where the filesystem has none (ENOTTY and the like).
bool readInodeFlags(const path& p, long& flags, std::error_code& ec)
{
  const int fd = ::open(p.string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
  {
    ec = lastSystemError();
    return false;
  }
  int value = 0;
  const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &value) == 0;
  if (!ok)
    ec = lastSystemError();
  ::close(fd);
  flags = value;
  return ok;
}

bool writeInodeFlags(const path& p, long flags, std::error_code& ec)
{
  const int fd = ::open(p.string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
  {
    ec = lastSystemError();
    return false;
  }
  int value = static_cast<int>(flags);
  const bool ok = ::ioctl(fd, FS_IOC_SETFLAGS, &value) == 0;
  if (!ok)
    ec = lastSystemError();
  ::close(fd);
  return ok;
}

// Network filesystems, by their statfs magic.
bool isNetworkFilesystem(long type)
{
  switch (static_cast<unsigned long>(type))
  {
  case 0x6969:     // NFS
  case 0x517B:     // SMB
  case 0xFF534D42: // CIFS
  case 0xFE534D42: // SMB2
  case 0x73757245: // Coda
  case 0x5346414F: // AFS
  case 0x01021997: // 9P
  case 0x00C36400: // Ceph
  case 0x564C:     // NCP
  case 0x47504653: // GPFS
  case 0x0BD00BD0: // Lustre
    return true;
  default:
    return false;
  }
}

} // namespace

path desktopDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::desktop, create, ec);
}
path userBaseDataDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::userData, create, ec);
}
path systemBaseDataDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::systemData, create, ec);
}
path userConfigurationBaseDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::userConfig, create, ec);
}
path systemConfigurationBaseDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::systemConfig, create, ec);
}
path userCacheBaseDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::userCache, create, ec);
}
path userSharedDataDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::userData, create, ec);
}
path systemSharedDataDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::systemData, create, ec);
}
path userDocumentsDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::documents, create, ec);
}
path userMusicDir(bool create, std::error_code& ec)
{
  return findSystemFolder(Folder::music, create, ec);
}

path userHomeDir(bool, std::error_code& ec)
{
  ec.clear();
  return path(homeText());
}

path tempDir(std::error_code& ec)
{
  return findSystemFolder(Folder::userCache, true, ec, kCleanupFolder);
}

path tempDir()
{
  std::error_code ec;
  path result = tempDir(ec);
  return ec ? path() : result;
}

path temp_directory_path(std::error_code& ec)
{
  const path folder(boost::filesystem::temp_directory_path(detail::BoostEcAdapter(ec)).string());
  if (ec)
    return {};
  create_directories(folder, ec);
  return ec ? path() : folder;
}

path temp_directory_path()
{
  return detail::orThrow("temp_directory_path() failed", [](std::error_code& ec) { return temp_directory_path(ec); });
}

path privateUserTempDir()
{
  return temp_directory_path();
}

long symlink_loop_maximum()
{
  return ::sysconf(_SC_SYMLOOP_MAX);
}

path read_desktoplink(const path&, std::error_code& ec)
{
  ec = errc(std::errc::no_such_file_or_directory);
  return {};
}

path read_desktoplink(const path& p)
{
  return detail::orThrow(
      "read_desktoplink() failed", [&](std::error_code& ec) { return read_desktoplink(p, ec); }, p);
}

void copy_file_attributes_ext(const path&, const path&, std::error_code& ec)
{
  // The hidden state is the file name, which the copy's target already decides.
  ec.clear();
}

bool is_hidden(const path& p, std::error_code& ec)
{
  return detail::dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.is_hidden(d, ec); },
      [&]
      {
        ec.clear();
        return detail::hasHiddenName(p) || has_hidden_property(p, ec);
      },
      false);
}

bool has_hidden_property(const path& p, std::error_code& ec)
{
  return detail::dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.has_hidden_property(d, ec); },
      [&] { return exists(p, ec) && detail::hasHiddenName(p); }, false);
}

bool set_hidden_property(const path& p, bool hidden, std::error_code& ec)
{
  return detail::dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.set_hidden_property(d, hidden, ec); },
      [&]
      {
        const bool current = has_hidden_property(p, ec);
        if (ec)
          return false;
        if (current == hidden)
          return true;
        // Only a rename could change it, and that would change the file's identity for its callers.
        ec = errc(std::errc::operation_not_supported);
        return false;
      },
      false);
}

bool is_readonly(const path& p, std::error_code& ec)
{
  struct stat info = {};
  if (::stat(p.string().c_str(), &info) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  ec.clear();
  if ((info.st_mode & S_IWUSR) == 0)
    return true;
  long flags = 0;
  std::error_code flagsEc;
  return readInodeFlags(p, flags, flagsEc) && (flags & FS_IMMUTABLE_FL) != 0;
}

bool set_readonly_property(const path& p, bool readonly, std::error_code& ec)
{
  struct stat info = {};
  if (::stat(p.string().c_str(), &info) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  if (!readonly)
  {
    long flags = 0;
    std::error_code flagsEc;
    if (readInodeFlags(p, flags, flagsEc) && (flags & FS_IMMUTABLE_FL) != 0
        && !writeInodeFlags(p, flags & ~static_cast<long>(FS_IMMUTABLE_FL), ec))
      return false;
  }
  const mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
  const mode_t mode = readonly ? (info.st_mode & ~writeBits) : (info.st_mode | S_IWUSR);
  if (::chmod(p.string().c_str(), mode & 07777) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  ec.clear();
  return true;
}

bool isOnSameVolume(const path& a, const path& b, std::error_code& ec)
{
  const path rootA = a.root_name();
  const path rootB = b.root_name();
  if (isVfsRootName(rootA) && isVfsRootName(rootB))
    return rootA == rootB;
  struct stat infoA = {};
  struct stat infoB = {};
  if (::stat(a.string().c_str(), &infoA) != 0 || ::stat(b.string().c_str(), &infoB) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  ec.clear();
  return infoA.st_dev == infoB.st_dev;
}

bool get_space_may_timeout(const path& p, std::error_code& ec)
{
  struct statfs info = {};
  if (::statfs(p.string().c_str(), &info) != 0)
  {
    ec = lastSystemError();
    return false;
  }
  ec.clear();
  return isNetworkFilesystem(static_cast<long>(info.f_type));
}

int currentProcessId()
{
  return static_cast<int>(::getpid());
}

std::uint64_t platform::remove_all(const path& p, std::error_code& ec)
{
  return boost::filesystem::remove_all(boost::filesystem::path(p.string()), detail::BoostEcAdapter(ec));
}

} // namespace vantrel::filesystem
