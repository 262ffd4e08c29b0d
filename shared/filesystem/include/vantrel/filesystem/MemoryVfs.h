#pragma once

// A filesystem kept entirely in memory, to be registered under a virtual root. It holds regular
// files and directories only; links, canonical paths and volume queries are not supported.
// Nothing is locked: one filesystem, its files and listings belong to one thread at a time.

#include "vantrel/filesystem/DirectoryEntry.h"
#include "vantrel/filesystem/File.h"
#include "vantrel/filesystem/Vfs.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantrel::filesystem
{

inline const std::string kDot = ".";
inline const std::string kDotDot = "..";

struct FSNode
{
  explicit FSNode(file_type type) : mType(type) {}

  // Copies contents, last write time and size; type, permissions, children and hidden flag stay.
  void copyFromOther(const FSNode& other);

  file_type mType;
  file_time_type mLastWriteTime{};
  std::uint64_t mSize = 0;
  std::uint32_t mPermissions = 0777; // only a parent's owner-write bit is ever consulted
  std::unordered_map<std::string, std::shared_ptr<FSNode>> mChildren;
  std::string mContents;
  bool mHidden = false;
};

using FSNodePtr = std::shared_ptr<FSNode>;

FSNodePtr createRegularFile(const FSNodePtr& parent, const std::string& name);
// "." and ".." give the parent itself.
FSNodePtr createDirectory(const FSNodePtr& parent, const std::string& name);
std::size_t removeNode(FSNode& parent, const std::string& name);
void moveNode(FSNode& srcParent, const std::string& srcName, FSNode& dstParent, const std::string& dstName);
void replaceNode(FSNode& srcParent, const std::string& srcName, FSNode& dstParent, const std::string& dstName);
// An absolute path starts at the start node's child "/"; a relative one at the start node itself.
FSNodePtr findNode(const FSNodePtr& start, const path& p, std::error_code& ec, bool createMissing = false);
std::size_t countDescendants(const FSNode& node);
void dumpNode(const FSNode& node, std::ostream& stream, int depth);
path canonicalizeMemoryVfsPath(const path& p, std::error_code& ec);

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
  FSNodePtr find(const path& p, std::error_code& ec) const { return findNode(mTop, p, ec); }

  FSNodePtr mTop;
  path mCurrentPath;
};

std::unique_ptr<MemoryFilesystem> makeMemoryFilesystem();
// Creates each folder of the list; throws filesystem_error "can't create directory" on failure.
std::unique_ptr<MemoryFilesystem> makeMemoryFilesystem(const std::vector<path>& folders);

// The file implementation over the tree: a string stream over a copy of the node's contents,
// written back when the file is closed.
class MemoryVfsFileImpl final : public detail::IFileImpl
{
public:
  explicit MemoryVfsFileImpl(MemoryFilesystem& filesystem) : mFilesystem(&filesystem) {}
  ~MemoryVfsFileImpl() override;

  std::iostream& open(const path& p, OpenMode mode, std::error_code& ec) override;
  bool isOpen() const override { return mState != kClosed; }
  void close(std::error_code& ec) override;
  std::iostream& stream() override { return mStream; }

private:
  enum State
  {
    kClosed = 0,
    kReading = 1,
    kWriting = 2,
    kReadingWriting = 3,
  };

  MemoryFilesystem* mFilesystem;
  std::stringstream mStream;
  State mState = kClosed;
  FSNodePtr mNode;
};

// Lists a folder of a MemoryFilesystem (any other filesystem throws std::bad_cast). Null on error.
std::unique_ptr<detail::IDirIterImpl> makeMemoryVfsDirectoryIterator(IFilesystem& filesystem, const path& p,
                                                                     std::error_code& ec);

} // namespace vantrel::filesystem
