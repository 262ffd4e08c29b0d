#include "MemoryVfsDirectoryIterator.h"

#include "ErrorCodes.h"
#include "HiddenName.h"
#include "MemoryVfsNodeTree.h"
#include "PathQueries.h"

namespace vantrel::filesystem
{

using detail::errc;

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
