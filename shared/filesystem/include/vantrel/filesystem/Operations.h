#pragma once

// The free filesystem operations of the engine library. Each takes disk paths and paths under a
// virtual root alike: the first path decides which filesystem serves the call (see Vfs.h).
//
// Two forms each: with a std::error_code as last argument (never throws, cleared on success), and
// without it (throws filesystem_error with "<operation>() failed" and the paths involved). A
// missing path is an answer for status questions: the throwing status() returns not_found.
// A path under a virtual root with no registered filesystem fails with unhandledVfsError().
// Nothing here belongs on the audio thread.

#include "vantrel/filesystem/FilesystemTypes.h"

#include <cstdint>
#include <functional>
#include <system_error>

namespace vantrel::filesystem
{

file_status status(const path& p);
file_status status(const path& p, std::error_code& ec);
file_status symlink_status(const path& p);
file_status symlink_status(const path& p, std::error_code& ec);

std::uint64_t file_size(const path& p);
std::uint64_t file_size(const path& p, std::error_code& ec);
std::uint64_t hard_link_count(const path& p);
std::uint64_t hard_link_count(const path& p, std::error_code& ec);

// On disk the time has whole-second precision.
file_time_type last_write_time(const path& p);
file_time_type last_write_time(const path& p, std::error_code& ec);
void last_write_time(const path& p, file_time_type time);
void last_write_time(const path& p, file_time_type time, std::error_code& ec);

bool create_directory(const path& p);
bool create_directory(const path& p, std::error_code& ec);
// The existing folder lends its attributes to the new one.
bool create_directory(const path& p, const path& existing);
bool create_directory(const path& p, const path& existing, std::error_code& ec);
bool create_directories(const path& p);
bool create_directories(const path& p, std::error_code& ec);

void create_hard_link(const path& target, const path& link);
void create_hard_link(const path& target, const path& link, std::error_code& ec);
void create_symlink(const path& target, const path& link);
void create_symlink(const path& target, const path& link, std::error_code& ec);
void create_directory_symlink(const path& target, const path& link);
void create_directory_symlink(const path& target, const path& link, std::error_code& ec);
path read_symlink(const path& p);
path read_symlink(const path& p, std::error_code& ec);

bool remove(const path& p);
bool remove(const path& p, std::error_code& ec);
std::uint64_t remove_all(const path& p);
std::uint64_t remove_all(const path& p, std::error_code& ec);
void rename(const path& from, const path& to);
void rename(const path& from, const path& to, std::error_code& ec);
// Moves the entry to the trash of its filesystem (the freedesktop trash on disk).
bool move_to_trash(const path& p);
bool move_to_trash(const path& p, std::error_code& ec);

bool equivalent(const path& p1, const path& p2);
bool equivalent(const path& p1, const path& p2, std::error_code& ec);
void resize_file(const path& p, std::uint64_t size);
void resize_file(const path& p, std::uint64_t size, std::error_code& ec);
space_info space(const path& p);
space_info space(const path& p, std::error_code& ec);
void permissions(const path& p, perms bits);
void permissions(const path& p, perms bits, std::error_code& ec);

// Reading always asks the process; setting a path under a virtual root sets that filesystem's.
path current_path();
path current_path(std::error_code& ec);
void current_path(const path& p);
void current_path(const path& p, std::error_code& ec);

// A folder without entries or a file of size 0.
bool is_empty(const path& p);
bool is_empty(const path& p, std::error_code& ec);

// Creates a missing file, or sets an existing one's last write time to now.
void touch(const path& p);
void touch(const path& p, std::error_code& ec);

// Status questions: on a status, on a path (throwing) and on a path with an error code (which is
// left as the status call left it, so a missing disk path gives false with ENOENT).
bool status_known(file_status s);
#define VANTREL_FILESYSTEM_STATUS_QUESTION(name)                                                                       \
  bool name(file_status s);                                                                                            \
  bool name(const path& p);                                                                                            \
  bool name(const path& p, std::error_code& ec);
VANTREL_FILESYSTEM_STATUS_QUESTION(exists)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_regular_file)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_directory)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_symlink)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_block_file)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_character_file)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_fifo)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_socket)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_other)
#undef VANTREL_FILESYSTEM_STATUS_QUESTION

// Lexical: never looks at a filesystem, only at the working folder when a base is needed.
path absolute(const path& p);
path absolute(const path& p, std::error_code& ec);
path absolute(const path& p, const path& base);
path absolute(const path& p, const path& base, std::error_code& ec);
// Resolves ".", ".." and symbolic links of a path that must exist.
path canonical(const path& p);
path canonical(const path& p, std::error_code& ec);
path canonical(const path& p, const path& base);
path canonical(const path& p, const path& base, std::error_code& ec);
// The canonical form of the longest existing head, the rest appended and tidied lexically.
path weakly_canonical(const path& p);
path weakly_canonical(const path& p, std::error_code& ec);

using CopyFilter = std::function<bool(const path& source)>;
using CopyCallback = std::function<void(const path& source, const path& target)>;

// Only overwrite_existing takes effect; skip_existing and update_existing are not allowed.
bool copy_file(const path& from, const path& to);
bool copy_file(const path& from, const path& to, std::error_code& ec);
bool copy_file(const path& from, const path& to, copy_options options);
bool copy_file(const path& from, const path& to, copy_options options, std::error_code& ec);
void copy_symlink(const path& from, const path& to);
void copy_symlink(const path& from, const path& to, std::error_code& ec);

// Copies a file, a link or a folder tree. Options: overwrite_existing, recursive, directories_only.
// The filter is asked before each item (false leaves it, and a folder's contents, out); the
// callback is told of each copied item. A target inside the source folder is refused.
void copy(const path& from, const path& to);
void copy(const path& from, const path& to, std::error_code& ec);
void copy(const path& from, const path& to, copy_options options);
void copy(const path& from, const path& to, copy_options options, std::error_code& ec);
void copy(const path& from, const path& to, copy_options options, const CopyFilter& filter);
void copy(const path& from, const path& to, copy_options options, const CopyFilter& filter, std::error_code& ec);
void copy(const path& from, const path& to, copy_options options, const CopyFilter& filter,
          const CopyCallback& callback, std::error_code& ec);

} // namespace vantrel::filesystem
