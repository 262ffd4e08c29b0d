#include "vantrel/filesystem/MemoryVfs.h"

#include "HiddenName.h"
#include "PathQueries.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/LexicalPathUtils.h"

#include <iterator>
#include <limits>
#include <ostream>

namespace vantrel::filesystem
{

namespace
{

file_time_type now()
{
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::error_code errc(std::errc e)
{
  return std::make_error_code(e);
}

const path kTrashPath("/.trash");

// Appending implies writing, as it does for files on disk.
std::ios_base::openmode streamMode(OpenMode mode)
{
  const std::ios_base::openmode result = toStdOpenMode(mode);
  return (mode & kOpenApp) != 0 ? result | std::ios_base::out : result;
}
constexpr int kMaxTrashSuffix = 32;

} // namespace

void FSNode::copyFromOther(const FSNode& other)
{
  if (&other != this)
    mContents = other.mContents;
  mLastWriteTime = other.mLastWriteTime;
  mSize = other.mSize;
}

FSNodePtr createRegularFile(const FSNodePtr& parent, const std::string& name)
{
  VANTREL_ASSERT(parent->mType == file_type::directory);
  VANTREL_ASSERT(name != kDot && name != kDotDot);
  auto node = std::make_shared<FSNode>(file_type::regular);
  parent->mChildren[name] = node;
  return node;
}

FSNodePtr createDirectory(const FSNodePtr& parent, const std::string& name)
{
  VANTREL_ASSERT(parent->mType == file_type::directory);
  if (name == kDot || name == kDotDot)
    return parent;
  auto node = std::make_shared<FSNode>(file_type::directory);
  parent->mChildren[name] = node;
  return node;
}

std::size_t removeNode(FSNode& parent, const std::string& name)
{
  VANTREL_ASSERT(parent.mType == file_type::directory);
  return parent.mChildren.erase(name);
}

void moveNode(FSNode& srcParent, const std::string& srcName, FSNode& dstParent, const std::string& dstName)
{
  if (&srcParent == &dstParent && srcName == dstName)
    return;
  VANTREL_ASSERT(srcParent.mChildren.find(srcName) != end(srcParent.mChildren));
  VANTREL_ASSERT(dstParent.mChildren.find(dstName) == end(dstParent.mChildren));
  auto node = srcParent.mChildren[srcName];
  dstParent.mChildren[dstName] = std::move(node);
  srcParent.mChildren.erase(srcName);
}

void replaceNode(FSNode& srcParent, const std::string& srcName, FSNode& dstParent, const std::string& dstName)
{
  if (&srcParent == &dstParent && srcName == dstName)
    return;
  VANTREL_ASSERT(dstParent.mChildren.find(dstName) != end(dstParent.mChildren));
  removeNode(dstParent, dstName);
  moveNode(srcParent, srcName, dstParent, dstName);
}

FSNodePtr findNode(const FSNodePtr& start, const path& p, std::error_code& ec, bool createMissing)
{
  std::vector<FSNodePtr> stack{start};
  FSNodePtr current = start;
  for (const path& element : p)
  {
    const std::string& name = element.string();
    if (current->mType != file_type::directory)
    {
      ec = errc(std::errc::not_a_directory);
      return nullptr;
    }
    if (name == kDot)
      continue;
    if (name == kDotDot)
    {
      if (stack.empty())
      {
        ec = errc(std::errc::no_such_file_or_directory);
        return nullptr;
      }
      current = stack.back();
      stack.pop_back();
      continue;
    }
    auto found = current->mChildren.find(name);
    if (found != current->mChildren.end())
    {
      stack.push_back(current);
      current = found->second;
    }
    else if (createMissing)
    {
      stack.push_back(current);
      current = createDirectory(current, name);
    }
    else
    {
      ec = errc(std::errc::no_such_file_or_directory);
      return nullptr;
    }
  }
  ec.clear();
  return current;
}

std::size_t countDescendants(const FSNode& node)
{
  if (node.mType != file_type::directory)
    return 0;
  std::size_t count = node.mChildren.size();
  for (const auto& [name, child] : node.mChildren)
    count += countDescendants(*child);
  return count;
}

void dumpNode(const FSNode& node, std::ostream& stream, int depth)
{
  const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
  if (node.mType == file_type::directory)
  {
    stream << "/\n";
    for (const auto& [name, child] : node.mChildren)
    {
      stream << indent << name;
      dumpNode(*child, stream, depth + 1);
    }
    return;
  }
  const auto seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(node.mLastWriteTime));
  stream << " [" << seconds << ", " << node.mSize << "by]\n";
}

path canonicalizeMemoryVfsPath(const path& p, std::error_code& ec)
{
  path result;
  for (const path& element : p)
  {
    const std::string& name = element.string();
    if (name == kDot)
      continue;
    if (name == kDotDot)
    {
      const auto count = std::distance(result.begin(), result.end());
      if (count == 2 && !result.root_name().empty() && !result.root_directory().empty())
        result = result.root_path();
      else if (count == 0)
      {
        ec = errc(std::errc::filename_too_long);
        return {};
      }
      else
        result = result.parent_path();
      continue;
    }
    result /= element;
  }
  ec.clear();
  return result;
}

// ---------------------------------------------------------------------------------------------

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
  node->mLastWriteTime = now();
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

// ---------------------------------------------------------------------------------------------

MemoryVfsFileImpl::~MemoryVfsFileImpl()
{
  if (isOpen())
  {
    std::error_code ignored;
    close(ignored);
  }
}

std::iostream& MemoryVfsFileImpl::open(const path& p, OpenMode mode, std::error_code& ec)
{
  VANTREL_ASSERT(!isOpen());
  const path d = deroot(p);
  const bool in = (mode & kOpenIn) != 0;
  const bool out = (mode & kOpenOut) != 0;
  const bool app = (mode & kOpenApp) != 0;
  const bool trunc = (mode & kOpenTrunc) != 0;
  if ((trunc && app) || (trunc && in && !out && !app) || (!in && !out && !app))
  {
    ec = errc(std::errc::io_error);
    return mStream;
  }
  const FSNodePtr& top = mFilesystem->rootNode();
  const FSNodePtr node = findNode(top, d, ec);
  if (!node)
  {
    const bool creates = (out || app) && !(in && out && !app);
    if (!creates)
    {
      ec = errc(std::errc::no_such_file_or_directory);
      return mStream;
    }
    const FSNodePtr parent = findNode(top, d.parent_path(), ec);
    const std::string name = d.filename().string();
    if (!parent || name == kDot || name == kDotDot)
    {
      ec = errc(std::errc::no_such_file_or_directory);
      return mStream;
    }
    if (parent->mType != file_type::directory)
    {
      ec = errc(std::errc::not_a_directory);
      return mStream;
    }
    ec.clear();
    mNode = createRegularFile(parent, name);
    mStream = std::stringstream(std::string(), streamMode(mode));
    mState = in ? kReadingWriting : kWriting;
    return mStream;
  }
  if (node->mType != file_type::regular)
  {
    ec = errc(std::errc::is_a_directory);
    return mStream;
  }
  ec.clear();
  mNode = node;
  const bool startsEmpty = out && !app && (trunc || !in);
  mStream = std::stringstream(startsEmpty ? std::string() : node->mContents, streamMode(mode));
  mState = in && (out || app) ? kReadingWriting : in ? kReading : kWriting;
  return mStream;
}

void MemoryVfsFileImpl::close(std::error_code& ec)
{
  if (mState == kWriting || mState == kReadingWriting)
  {
    VANTREL_ASSERT(mNode);
    mNode->mContents = mStream.str();
    mNode->mSize = mNode->mContents.size();
    mNode->mLastWriteTime = now();
    ec.clear();
  }
  else if (mState == kReading)
    ec.clear();
  else
    ec = errc(std::errc::bad_file_descriptor);
  mStream = std::stringstream();
  mNode.reset();
  mState = kClosed;
}

// ---------------------------------------------------------------------------------------------

namespace
{

class MemoryVfsDirEntryImpl final : public detail::PathQueries
{
public:
  MemoryVfsDirEntryImpl(filesystem::path p, file_status status, bool hidden)
      : mPath(std::move(p)), mStatus(status), mHidden(hidden)
  {
  }

  std::unique_ptr<IDirEntryImpl> clone() const override
  {
    return std::make_unique<MemoryVfsDirEntryImpl>(mPath, mStatus, mHidden);
  }
  const filesystem::path& path() const override { return mPath; }
  file_status status() const override { return mStatus; }
  file_status status(std::error_code& ec) const override
  {
    ec.clear();
    return mStatus;
  }
  file_status symlink_status() const override { return mStatus; }
  file_status symlink_status(std::error_code& ec) const override
  {
    ec.clear();
    return mStatus;
  }
  bool is_hidden() const override { return detail::hasHiddenName(mPath) || mHidden; }
  bool is_hidden(std::error_code& ec) const override
  {
    ec.clear();
    return is_hidden();
  }

private:
  filesystem::path mPath;
  file_status mStatus;
  bool mHidden;
};

class MemoryVfsDirIter final : public detail::IDirIterImpl
{
public:
  MemoryVfsDirIter(FSNodePtr directory, path p)
      : mDirectory(std::move(directory)), mPosition(mDirectory->mChildren.begin()), mPath(std::move(p))
  {
  }
  MemoryVfsDirIter(const MemoryVfsDirIter& other)
      : mEntry(other.mEntry), mEntryIsCurrent(other.mEntryIsCurrent), mDirectory(other.mDirectory),
        mPosition(other.mPosition), mPath(other.mPath)
  {
  }

  std::unique_ptr<IDirIterImpl> clone() const override { return std::make_unique<MemoryVfsDirIter>(*this); }

  void increment(std::error_code& ec) override
  {
    if (isEnd())
      return;
    ++mPosition;
    ec.clear();
    mEntryIsCurrent = false;
  }

  const directory_entry& object() override
  {
    if (!mEntryIsCurrent || !mEntry.hasImpl())
    {
      const FSNode& child = *mPosition->second;
      mEntry = directory_entry(std::make_unique<MemoryVfsDirEntryImpl>(
          mPath / path(mPosition->first), file_status(child.mType, child.mPermissions), child.mHidden));
      mEntryIsCurrent = true;
    }
    return mEntry;
  }

  bool equal(const IDirIterImpl* other) const override
  {
    const auto* memory = dynamic_cast<const MemoryVfsDirIter*>(other);
    if (memory == nullptr)
      return false;
    if (isEnd() || memory->isEnd())
      return isEnd() && memory->isEnd();
    return mDirectory == memory->mDirectory && mPosition == memory->mPosition;
  }

  bool isEnd() const override { return mPosition == mDirectory->mChildren.end(); }

private:
  directory_entry mEntry;
  bool mEntryIsCurrent = false;
  FSNodePtr mDirectory;
  std::unordered_map<std::string, FSNodePtr>::iterator mPosition;
  path mPath;
};

} // namespace

std::unique_ptr<detail::IDirIterImpl> makeMemoryVfsDirectoryIterator(IFilesystem& filesystem, const path& p,
                                                                     std::error_code& ec)
{
  auto& memory = dynamic_cast<MemoryFilesystem&>(filesystem);
  const FSNodePtr node = findNode(memory.rootNode(), deroot(p), ec);
  if (!node)
    return nullptr;
  if (node->mType != file_type::directory)
  {
    ec = errc(std::errc::not_a_directory);
    return nullptr;
  }
  ec.clear();
  return std::make_unique<MemoryVfsDirIter>(node, p);
}

} // namespace vantrel::filesystem
