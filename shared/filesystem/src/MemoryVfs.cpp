#include "vantrel/filesystem/MemoryVfs.h"

#include "ErrorCodes.h"
#include "HiddenName.h"
#include "MemoryVfsFile.h"
#include "MemoryVfsNodeTree.h"
#include "vantrel/filesystem/LexicalPathUtils.h"

#include <limits>
#include <ostream>

namespace vantrel::filesystem
{

using detail::errc;

namespace
{

const path kTrashPath("/.trash");
constexpr int kMaxTrashSuffix = 32;

} // namespace

MemoryFilesystem::MemoryFilesystem() : mTop(std::make_shared<FSNode>(file_type::directory))
{
  createDirectory(mTop, "/");
}

std::unique_ptr<MemoryFilesystem> makeMemoryFilesystem()
{
  return std::make_unique<MemoryFilesystem>();
}

std::unique_ptr<MemoryFilesystem> makeMemoryFilesystem(const std::vector<path>& folders)
{
  auto filesystem = makeMemoryFilesystem();
  for (const path& folder : folders)
  {
    std::error_code ec;
    filesystem->create_directories(folder, ec);
    if (ec)
      throw filesystem_error("can't create directory", folder, ec);
  }
  return filesystem;
}

FSNodePtr MemoryFilesystem::find(const path& p, std::error_code& ec) const
{
  return findNode(mTop, p, ec);
}

std::unique_ptr<detail::IFileImpl> MemoryFilesystem::makeFileImpl()
{
  return std::make_unique<MemoryVfsFileImpl>(*this);
}

void MemoryFilesystem::dump(std::ostream& stream)
{
  const std::string rule(65, '-');
  stream << rule << '\n';
  auto root = mTop->mChildren.find("/");
  if (root != mTop->mChildren.end())
    dumpNode(*root->second, stream, 1);
  stream << rule << '\n';
}

path MemoryFilesystem::current_path(std::error_code& ec) const
{
  ec.clear();
  return mCurrentPath;
}

void MemoryFilesystem::current_path(const path& p, std::error_code& ec)
{
  mCurrentPath = p;
  ec.clear();
}

path MemoryFilesystem::canonical(const path&, const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
  return {};
}

bool MemoryFilesystem::copy_file(const path& from, const path& to, copy_options options, std::error_code& ec)
{
  const FSNodePtr source = find(from, ec);
  if (!source)
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return false;
  }
  if (source->mType != file_type::regular)
  {
    ec = errc(std::errc::is_a_directory);
    return false;
  }
  const file_status target = status(to, ec);
  if (target.type() == file_type::regular)
  {
    const FSNodePtr destination = find(to, ec);
    if ((options & copy_options::overwrite_existing) != 0)
    {
      destination->copyFromOther(*source);
      ec.clear();
      return true;
    }
    ec.clear();
    if ((options & copy_options::skip_existing) != 0)
      return false;
    if ((options & copy_options::update_existing) != 0)
    {
      if (destination->mLastWriteTime >= source->mLastWriteTime)
        return false;
      destination->copyFromOther(*source);
      return true;
    }
    ec = errc(std::errc::file_exists);
    return false;
  }
  if (target.type() == file_type::not_found)
  {
    const FSNodePtr parent = find(to.parent_path(), ec);
    if (!parent)
      return false;
    const std::string name = to.filename().string();
    if (parent->mType != file_type::directory || name == kDot || name == kDotDot)
    {
      ec = errc(std::errc::not_a_directory);
      return false;
    }
    createRegularFile(parent, name)->copyFromOther(*source);
    ec.clear();
    return true;
  }
  ec = errc(std::errc::is_a_directory);
  return false;
}

void MemoryFilesystem::copy_symlink(const path&, const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
}

bool MemoryFilesystem::create_directory(const path& p, std::error_code& ec)
{
  const file_status s = status(p, ec);
  if (s.type() == file_type::directory)
  {
    ec.clear();
    return false;
  }
  if (s.type() != file_type::not_found)
  {
    ec = errc(std::errc::file_exists);
    return false;
  }
  const FSNodePtr parent = find(p.parent_path(), ec);
  if (!parent || parent->mType != file_type::directory)
  {
    ec = errc(std::errc::not_a_directory);
    return false;
  }
  if ((parent->mPermissions & 0200) == 0)
  {
    ec = errc(std::errc::permission_denied);
    return false;
  }
  createDirectory(parent, p.filename().string());
  ec.clear();
  return true;
}

bool MemoryFilesystem::create_directory(const path& p, const path&, std::error_code& ec)
{
  return create_directory(p, ec);
}

bool MemoryFilesystem::create_directories(const path& p, std::error_code& ec)
{
  return findNode(mTop, p, ec, true) != nullptr;
}

void MemoryFilesystem::create_hard_link(const path&, const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
}

void MemoryFilesystem::create_symlink(const path&, const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
}

void MemoryFilesystem::create_directory_symlink(const path&, const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
}

bool MemoryFilesystem::equivalent(const path& p1, const path& p2, std::error_code& ec)
{
  const FSNodePtr a = find(p1, ec);
  const FSNodePtr b = a ? find(p2, ec) : nullptr;
  if (!a || !b)
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return false;
  }
  return a == b;
}

std::uint64_t MemoryFilesystem::file_size(const path& p, std::error_code& ec)
{
  const FSNodePtr node = find(p, ec);
  return node ? node->mSize : 0;
}

std::uint64_t MemoryFilesystem::hard_link_count(const path& p, std::error_code& ec)
{
  return find(p, ec) ? 1 : 0;
}

file_time_type MemoryFilesystem::last_write_time(const path& p, std::error_code& ec)
{
  const FSNodePtr node = find(p, ec);
  return node ? node->mLastWriteTime : file_time_type{};
}

void MemoryFilesystem::last_write_time(const path& p, file_time_type time, std::error_code& ec)
{
  if (const FSNodePtr node = find(p, ec))
    node->mLastWriteTime = time;
}

void MemoryFilesystem::permissions(const path&, perms, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
}

void MemoryFilesystem::force_permissions(const path& p, perms bits, std::error_code& ec)
{
  if (const FSNodePtr node = find(p, ec))
    node->mPermissions = static_cast<std::uint32_t>(bits);
}

path MemoryFilesystem::read_symlink(const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
  return {};
}

namespace
{

// The parent folder of an entry and the entry's name in it (a trailing separator ignored).
struct Slot
{
  FSNodePtr parent;
  std::string name;
};

Slot slotOf(const FSNodePtr& top, const path& p, std::error_code& ec)
{
  const path normal = normalizedPath(p);
  FSNodePtr parent = findNode(top, normal.parent_path(), ec);
  if (parent && parent->mType != file_type::directory)
  {
    ec = errc(std::errc::not_a_directory);
    parent = nullptr;
  }
  return {std::move(parent), normalizedFilename(normal).string()};
}

} // namespace

bool MemoryFilesystem::remove(const path& p, std::error_code& ec)
{
  const file_status s = status(p, ec);
  if (s.type() == file_type::not_found)
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return false;
  }
  const Slot slot = slotOf(mTop, p, ec);
  if (!slot.parent)
    return false;
  auto child = slot.parent->mChildren.find(slot.name);
  if (child == slot.parent->mChildren.end())
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return false;
  }
  if (!child->second->mChildren.empty())
  {
    ec = errc(std::errc::directory_not_empty);
    return false;
  }
  removeNode(*slot.parent, slot.name);
  ec.clear();
  return true;
}

std::uint64_t MemoryFilesystem::remove_all(const path& p, std::error_code& ec)
{
  const file_status s = status(p, ec);
  if (s.type() == file_type::not_found)
  {
    ec.clear();
    return 0;
  }
  if (s.type() != file_type::directory && s.type() != file_type::regular)
  {
    ec = errc(std::errc::not_supported);
    return std::numeric_limits<std::uint64_t>::max();
  }
  const Slot slot = slotOf(mTop, p, ec);
  if (!slot.parent)
    return 0;
  auto child = slot.parent->mChildren.find(slot.name);
  if (child == slot.parent->mChildren.end())
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return 0;
  }
  const std::uint64_t count = countDescendants(*child->second) + 1;
  removeNode(*slot.parent, slot.name);
  ec.clear();
  return count;
}

bool MemoryFilesystem::move_to_trash(const path& p, std::error_code& ec)
{
  const path trash = trash_directory_path(ec);
  if (ec)
    return false;
  const std::string name = normalizedFilename(p).string();
  for (int suffix = 0; suffix <= kMaxTrashSuffix; ++suffix)
  {
    const path candidate = trash / path(suffix == 0 ? name : name + "-" + std::to_string(suffix));
    if (status(candidate, ec).type() == file_type::not_found)
    {
      rename(p, candidate, ec);
      return !ec;
    }
  }
  ec = errc(std::errc::resource_unavailable_try_again);
  return false;
}

void MemoryFilesystem::rename(const path& from, const path& to, std::error_code& ec)
{
  const file_type sourceType = status(from, ec).type();
  if (sourceType == file_type::not_found)
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return;
  }
  if (sourceType != file_type::regular && sourceType != file_type::directory)
  {
    ec = errc(std::errc::not_supported);
    return;
  }
  const Slot source = slotOf(mTop, from, ec);
  if (!source.parent)
    return;
  const file_type targetType = status(to, ec).type();
  if (targetType == file_type::not_found)
  {
    const Slot target = slotOf(mTop, to, ec);
    if (!target.parent)
    {
      if (ec != errc(std::errc::not_a_directory))
        ec = errc(std::errc::no_such_file_or_directory);
      return;
    }
    // The tree would lose a folder moved into its own subtree.
    if (sourceType == file_type::directory && isContained(normalizedPath(to), normalizedPath(from)))
    {
      ec = errc(std::errc::invalid_argument);
      return;
    }
    moveNode(*source.parent, source.name, *target.parent, target.name);
    ec.clear();
    return;
  }
  if (sourceType == file_type::regular && targetType == file_type::regular)
  {
    const Slot target = slotOf(mTop, to, ec);
    replaceNode(*source.parent, source.name, *target.parent, target.name);
    ec.clear();
    return;
  }
  if (sourceType == file_type::directory && targetType == file_type::directory)
    ec = errc(std::errc::directory_not_empty);
  else if (sourceType == file_type::directory && targetType == file_type::regular)
    ec = errc(std::errc::not_a_directory);
  else
    ec = errc(std::errc::not_supported);
}

void MemoryFilesystem::resize_file(const path& p, std::uint64_t size, std::error_code& ec)
{
  const FSNodePtr node = find(p, ec);
  if (!node)
  {
    ec = errc(std::errc::no_such_file_or_directory);
    return;
  }
  if (node->mType != file_type::regular)
  {
    ec = errc(std::errc::not_supported);
    return;
  }
  ec.clear();
  if (size == node->mSize)
    return;
  node->mSize = size;
  node->mContents.resize(size, '\0');
  node->mLastWriteTime = changeTime();
}

space_info MemoryFilesystem::space(const path&, std::error_code& ec)
{
  ec = errc(std::errc::function_not_supported);
  return {};
}

file_status MemoryFilesystem::status(const path& p, std::error_code& ec)
{
  const FSNodePtr node = find(p, ec);
  ec.clear();
  return file_status(node ? node->mType : file_type::not_found, kPermsNotKnown);
}

file_status MemoryFilesystem::symlink_status(const path& p, std::error_code& ec)
{
  return status(p, ec);
}

bool MemoryFilesystem::status_known(file_status s)
{
  return s.type() != file_type::none;
}

path MemoryFilesystem::trash_directory_path(std::error_code& ec)
{
  ec.clear();
  create_directories(kTrashPath, ec);
  return ec ? path() : kTrashPath;
}

bool MemoryFilesystem::is_hidden(const path& p, std::error_code& ec)
{
  ec.clear();
  return detail::hasHiddenName(p) || has_hidden_property(p, ec);
}

bool MemoryFilesystem::has_hidden_property(const path& p, std::error_code& ec)
{
  const FSNodePtr node = find(p, ec);
  ec.clear();
  return node && node->mHidden;
}

bool MemoryFilesystem::set_hidden_property(const path& p, bool hidden, std::error_code& ec)
{
  const FSNodePtr node = find(p, ec);
  if (node)
    node->mHidden = hidden;
  return !ec;
}

} // namespace vantrel::filesystem
