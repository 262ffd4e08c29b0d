#pragma once

// The tree an in-memory filesystem keeps: a top node whose child "/" is the root folder, each
// folder holding its children by name. Nothing here checks permissions or reports paths; the
// filesystem, its files and its listings do that.

#include "vantrel/filesystem/FilesystemTypes.h"
#include "vantrel/filesystem/MemoryVfs.h"
#include "vantrel/filesystem/Path.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>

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
// The time stamp of a change: the system clock, to the microsecond.
file_time_type changeTime();

} // namespace vantrel::filesystem
