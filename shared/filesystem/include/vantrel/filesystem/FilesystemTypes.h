#pragma once

// Values exchanged by the filesystem interface and its exception type.
//
// Every operation comes in two forms: one taking a std::error_code out-parameter as its last
// argument (never throws for a failed operation, clears the code on success) and one without it
// that throws filesystem_error. A missing path is an answer for status questions, not a failure.

#include "vantrel/filesystem/Path.h"

#include <boost/filesystem/file_status.hpp>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <system_error>

namespace vantrel::filesystem
{

enum class file_type : std::int32_t
{
  not_found = -1, // nothing exists at the path
  none = 0,       // taking the status failed
  regular = 1,
  directory = 2,
  symlink = 3, // only symlink_status reports it
  block = 4,
  character = 5,
  fifo = 6,
  socket = 7,
  unknown = 8, // exists, of no kind above
};

// POSIX mode bits with boost's modifier bits (add_perms, remove_perms, symlink_perms).
using perms = boost::filesystem::perms;

constexpr std::uint32_t kPermsNotKnown = 0xFFFF;

class file_status
{
public:
  file_status() = default;
  explicit file_status(file_type type, std::uint32_t permissions = kPermsNotKnown)
      : mType(type), mPermissions(permissions)
  {
  }

  file_type type() const { return mType; }
  void type(file_type type) { mType = type; }
  std::uint32_t permissions() const { return mPermissions; }
  void permissions(std::uint32_t permissions) { mPermissions = permissions; }

  friend bool operator==(const file_status&, const file_status&) = default;

private:
  file_type mType = file_type::none;
  std::uint32_t mPermissions = kPermsNotKnown;
};

std::ostream& operator<<(std::ostream& stream, file_type type);
std::ostream& operator<<(std::ostream& stream, const file_status& status);

// The values equal boost.filesystem's, which receives them unchanged on disk.
enum class copy_options : std::uint32_t
{
  none = 0,
  skip_existing = 1,
  overwrite_existing = 2,
  update_existing = 4, // replace only an older target
  recursive = 0x100,
  copy_symlinks = 0x200,
  skip_symlinks = 0x400,
  directories_only = 0x800,
  create_symlinks = 0x1000,
  create_hard_links = 0x2000,
};

constexpr copy_options operator|(copy_options a, copy_options b)
{
  return static_cast<copy_options>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr std::uint32_t operator&(copy_options a, copy_options b)
{
  return static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b);
}

struct space_info
{
  std::uint64_t capacity = 0;
  std::uint64_t free = 0;
  std::uint64_t available = 0;

  friend bool operator==(const space_info&, const space_info&) = default;
};

std::ostream& operator<<(std::ostream& stream, const space_info& info);

using file_time_type = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

class filesystem_error : public std::system_error
{
public:
  filesystem_error(const std::string& message, std::error_code ec);
  filesystem_error(const std::string& message, const path& path1, std::error_code ec);
  filesystem_error(const std::string& message, const path& path1, const path& path2, std::error_code ec);

  const path& path1() const noexcept { return mPath1; }
  const path& path2() const noexcept { return mPath2; }
  // The message, the paths and the error's own text, with nothing added.
  const char* what() const noexcept override { return mWhat->c_str(); }

private:
  std::shared_ptr<const std::string> mWhat;
  path mPath1;
  path mPath2;
};

file_status toFileStatus(const boost::filesystem::file_status& status);
boost::filesystem::file_status toBoostFileStatus(const file_status& status);

} // namespace vantrel::filesystem
