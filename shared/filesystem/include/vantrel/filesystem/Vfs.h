#pragma once

// Virtual filesystems: objects registered under a root name beginning with "//<" that answer
// every filesystem operation for the paths under that root. Every other path goes to the disk.
//
// The registry is not locked: register a root before any path under it is used and unregister it
// after the last use. Operations receive derooted paths ("/" is the root of the virtual tree),
// report through their error code and never throw.

#include "vantrel/filesystem/FilesystemTypes.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <system_error>

namespace vantrel::filesystem
{

namespace detail
{
class IFileImpl;
}

class IFilesystem
{
public:
  virtual ~IFilesystem() = default;

  virtual std::unique_ptr<detail::IFileImpl> makeFileImpl() = 0;
  virtual void dump(std::ostream& stream) = 0;
  virtual path current_path(std::error_code& ec) const = 0;
  virtual void current_path(const path& p, std::error_code& ec) = 0;
  virtual path canonical(const path& p, const path& base, std::error_code& ec) = 0;
  virtual bool copy_file(const path& from, const path& to, copy_options options, std::error_code& ec) = 0;
  virtual void copy_symlink(const path& from, const path& to, std::error_code& ec) = 0;
  virtual bool create_directory(const path& p, std::error_code& ec) = 0;
  virtual bool create_directory(const path& p, const path& existing, std::error_code& ec) = 0;
  virtual bool create_directories(const path& p, std::error_code& ec) = 0;
  virtual void create_hard_link(const path& target, const path& link, std::error_code& ec) = 0;
  virtual void create_symlink(const path& target, const path& link, std::error_code& ec) = 0;
  virtual void create_directory_symlink(const path& target, const path& link, std::error_code& ec) = 0;
  virtual bool equivalent(const path& p1, const path& p2, std::error_code& ec) = 0;
  virtual std::uint64_t file_size(const path& p, std::error_code& ec) = 0;
  virtual std::uint64_t hard_link_count(const path& p, std::error_code& ec) = 0;
  virtual file_time_type last_write_time(const path& p, std::error_code& ec) = 0;
  virtual void last_write_time(const path& p, file_time_type time, std::error_code& ec) = 0;
  virtual void permissions(const path& p, perms bits, std::error_code& ec) = 0;
  virtual void force_permissions(const path& p, perms bits, std::error_code& ec) = 0;
  virtual path read_symlink(const path& p, std::error_code& ec) = 0;
  virtual bool remove(const path& p, std::error_code& ec) = 0;
  virtual std::uint64_t remove_all(const path& p, std::error_code& ec) = 0;
  virtual bool move_to_trash(const path& p, std::error_code& ec) = 0;
  virtual void rename(const path& from, const path& to, std::error_code& ec) = 0;
  virtual void resize_file(const path& p, std::uint64_t size, std::error_code& ec) = 0;
  virtual space_info space(const path& p, std::error_code& ec) = 0;
  virtual file_status status(const path& p, std::error_code& ec) = 0;
  virtual file_status symlink_status(const path& p, std::error_code& ec) = 0;
  virtual bool status_known(file_status status) = 0;
  virtual path trash_directory_path(std::error_code& ec) = 0;
  virtual bool is_hidden(const path& p, std::error_code& ec) = 0;
  virtual bool has_hidden_property(const path& p, std::error_code& ec) = 0;
  virtual bool set_hidden_property(const path& p, bool hidden, std::error_code& ec) = 0;
};

// True when the path's text is at least three characters and begins with "//<"; meant for root names.
bool isVfsRootName(const path& p);

// The filesystem registered under the root name, or null. Not owning.
IFilesystem* findVfs(const path& rootName);

// The path without its root name: "//<vfs>/a/b" gives "/a/b", "//<vfs>" the empty path.
path deroot(const path& p);

// The registry owns the filesystem until it is unregistered or the process ends.
void registerVfs(std::string name, std::unique_ptr<IFilesystem> filesystem);
void unregisterVfs(std::string name);

// The error reported for a path under a virtual root that has no filesystem registered.
std::error_code unhandledVfsError();

} // namespace vantrel::filesystem
