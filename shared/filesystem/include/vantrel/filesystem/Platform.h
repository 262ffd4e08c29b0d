#pragma once

// The Linux layer of the filesystem: the user's and the system's standard folders (XDG base
// directories and user-dirs.dirs), the freedesktop trash, hidden and read-only flags, volume
// identity and locality. These work on disk paths; virtual roots are dispatched before they are
// reached, except in isOnSameVolume. Every error is reported through the error code.

#include "vantrel/filesystem/FilesystemTypes.h"

#include <cstdint>
#include <system_error>

namespace vantrel::filesystem
{

// Standard folders; with create set the folder is made when missing (the path is returned even
// when that failed; the error code tells). A missing home folder gives ENOTDIR (generic).
path desktopDir(bool create, std::error_code& ec);
path userBaseDataDir(bool create, std::error_code& ec);
path systemBaseDataDir(bool create, std::error_code& ec);
path userConfigurationBaseDir(bool create, std::error_code& ec);
path systemConfigurationBaseDir(bool create, std::error_code& ec);
path userCacheBaseDir(bool create, std::error_code& ec);
path userSharedDataDir(bool create, std::error_code& ec);
path systemSharedDataDir(bool create, std::error_code& ec);
path userDocumentsDir(bool create, std::error_code& ec);
path userMusicDir(bool create, std::error_code& ec);
// Never creates anything and never fails.
path userHomeDir(bool create, std::error_code& ec);

// "Cleanup At Startup" in the user's cache folder, created when missing.
path tempDir(std::error_code& ec);
path tempDir();

// The per-user temporary folder of the system, created when missing.
path temp_directory_path();
path temp_directory_path(std::error_code& ec);
path privateUserTempDir();

// The bound on symbolic links resolved in one lookup.
long symlink_loop_maximum();

// Linux has no alias files: every path answers "not an alias" (ENOENT, generic) with the empty path.
path read_desktoplink(const path& p);
path read_desktoplink(const path& p, std::error_code& ec);

// Copies the attributes that copy_file does not carry; never fails.
void copy_file_attributes_ext(const path& from, const path& to, std::error_code& ec);

// Hidden means a leading dot in the file name; the property can only be "set" to what it is.
// Paths under a registered virtual root ask that filesystem.
bool is_hidden(const path& p, std::error_code& ec);
bool has_hidden_property(const path& p, std::error_code& ec);
bool set_hidden_property(const path& p, bool hidden, std::error_code& ec);

// Read-only: no owner write permission, or the inode's immutable flag where the filesystem has one.
bool is_readonly(const path& p, std::error_code& ec);
bool set_readonly_property(const path& p, bool readonly, std::error_code& ec);

// Two virtual paths are on one volume when their roots are equal; disk paths when their devices are.
bool isOnSameVolume(const path& a, const path& b, std::error_code& ec);
// True for a network volume (NFS, SMB/CIFS and the like), where asking for free space may hang.
bool get_space_may_timeout(const path& p, std::error_code& ec);

int currentProcessId();

namespace platform
{
std::uint64_t remove_all(const path& p, std::error_code& ec);
// The freedesktop trash in the user's data folder: files/ and info/ with a .trashinfo record.
bool move_to_trash(const path& p, std::error_code& ec);
} // namespace platform

} // namespace vantrel::filesystem
