#pragma once

// A filesystem kept entirely in memory, to be registered under a virtual root. It holds regular
// files and directories only; links, canonical paths and volume queries are not supported.
// Nothing is locked: one filesystem, its files and listings belong to one thread at a time.

#include "vantrel/filesystem/DirectoryEntry.h"
#include "vantrel/filesystem/Vfs.h"

#include <memory>
#include <string>
#include <vector>

namespace vantrel::filesystem
{

struct FSNode;
using FSNodePtr = std::shared_ptr<FSNode>;

class MemoryFilesystem : public IFilesystem
{
public:
  MemoryFilesystem();

  FSNodePtr rootNode() const { return mTop; }

  std::unique_ptr<detail::IFileImpl> makeFileImpl() override;
  void dump(std::ostream& stream) override;
  path current_path(std::error_code& ec) const override;
  void current_path(const path& p, std::error_code& ec) override;
  path canonical(const path& p, const path& base, std::error_code& ec) override;
  bool copy_file(const path& from, const path& to, copy_options options, std::error_code& ec) override;
  void copy_symlink(const path& from, const path& to, std::error_code& ec) override;
  bool create_directory(const path& p, std::error_code& ec) override;
  bool create_directory(const path& p, const path& existing, std::error_code& ec) override;
  bool create_directories(const path& p, std::error_code& ec) override;
  void create_hard_link(const path& target, const path& link, std::error_code& ec) override;
  void create_symlink(const path& target, const path& link, std::error_code& ec) override;
  void create_directory_symlink(const path& target, const path& link, std::error_code& ec) override;
  bool equivalent(const path& p1, const path& p2, std::error_code& ec) override;
  std::uint64_t file_size(const path& p, std::error_code& ec) override;
  std::uint64_t hard_link_count(const path& p, std::error_code& ec) override;
  file_time_type last_write_time(const path& p, std::error_code& ec) override;
  void last_write_time(const path& p, file_time_type time, std::error_code& ec) override;
  void permissions(const path& p, perms bits, std::error_code& ec) override;
  void force_permissions(const path& p, perms bits, std::error_code& ec) override;
  path read_symlink(const path& p, std::error_code& ec) override;
  bool remove(const path& p, std::error_code& ec) override;
  std::uint64_t remove_all(const path& p, std::error_code& ec) override;
  bool move_to_trash(const path& p, std::error_code& ec) override;
  void rename(const path& from, const path& to, std::error_code& ec) override;
  void resize_file(const path& p, std::uint64_t size, std::error_code& ec) override;
  space_info space(const path& p, std::error_code& ec) override;
  file_status status(const path& p, std::error_code& ec) override;
  file_status symlink_status(const path& p, std::error_code& ec) override;
  bool status_known(file_status status) override;
  path trash_directory_path(std::error_code& ec) override;
  bool is_hidden(const path& p, std::error_code& ec) override;
  bool has_hidden_property(const path& p, std::error_code& ec) override;
  bool set_hidden_property(const path& p, bool hidden, std::error_code& ec) override;

private:
  FSNodePtr find(const path& p, std::error_code& ec) const;

  FSNodePtr mTop;
  path mCurrentPath;
};

std::unique_ptr<MemoryFilesystem> makeMemoryFilesystem();
// Creates each folder of the list; throws filesystem_error "can't create directory" on failure.
std::unique_ptr<MemoryFilesystem> makeMemoryFilesystem(const std::vector<path>& folders);

} // namespace vantrel::filesystem
