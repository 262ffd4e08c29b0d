#include "vantrel/filesystem/DirectoryIterator.h"

#include "Dispatch.h"
#include "MemoryVfsDirectoryIterator.h"
#include "PathQueries.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/MemoryVfs.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <cerrno>
#include <dirent.h>
#include <string_view>

namespace vantrel::filesystem
{

namespace
{

const path sInvalidPath;

file_type typeOfDirent(unsigned char type)
{
  switch (type)
  {
  case DT_REG:
    return file_type::regular;
  case DT_DIR:
    return file_type::directory;
  case DT_LNK:
    return file_type::symlink;
  case DT_BLK:
    return file_type::block;
  case DT_CHR:
    return file_type::character;
  case DT_FIFO:
    return file_type::fifo;
  case DT_SOCK:
    return file_type::socket;
  default:
    return file_type::none; // the directory did not say; ask the filesystem
  }
}

// An entry of a disk listing. The listing tells the entry's own type, so the statuses start cached
// with that type and unknown permissions; what the listing did not tell is asked for once.
class DiskDirEntryImpl final : public detail::PathQueries
{
public:
  DiskDirEntryImpl(filesystem::path p, file_type listedType) : mPath(std::move(p))
  {
    if (listedType == file_type::none)
      return;
    mSymlinkStatus = file_status(listedType, kPermsNotKnown);
    if (listedType != file_type::symlink)
      mStatus = mSymlinkStatus;
  }

  std::unique_ptr<IDirEntryImpl> clone() const override { return std::make_unique<DiskDirEntryImpl>(*this); }
  const filesystem::path& path() const override { return mPath; }
  file_status status(std::error_code& ec) const override { return cached(mStatus, &filesystem::status, ec); }
  file_status status() const override
  {
    return detail::statusOrThrow("status() failed", mPath, [&](std::error_code& ec) { return status(ec); });
  }
  file_status symlink_status(std::error_code& ec) const override
  {
    return cached(mSymlinkStatus, &filesystem::symlink_status, ec);
  }
  file_status symlink_status() const override
  {
    return detail::statusOrThrow("symlink_status() failed", mPath,
                                 [&](std::error_code& ec) { return symlink_status(ec); });
  }

private:
  using Query = file_status (*)(const filesystem::path&, std::error_code&);

  file_status cached(file_status& cache, Query query, std::error_code& ec) const
  {
    if (cache.type() != file_type::none)
    {
      ec.clear();
      return cache;
    }
    const file_status result = query(mPath, ec);
    if (!ec)
      cache = result;
    return result;
  }

  filesystem::path mPath;
  mutable file_status mStatus;
  mutable file_status mSymlinkStatus;
};

// One open directory stream, shared by the copies of a listing.
class DirStream
{
public:
  DirStream(const path& p, std::error_code& ec) : mFolder(p), mDir(::opendir(p.string().c_str()))
  {
    if (mDir == nullptr)
    {
      ec = {errno, std::system_category()};
      return;
    }
    advance(ec);
  }
  ~DirStream()
  {
    if (mDir != nullptr)
      ::closedir(mDir);
  }
  DirStream(const DirStream&) = delete;
  DirStream& operator=(const DirStream&) = delete;

  bool atEnd() const { return mDir == nullptr; }
  const path& folder() const { return mFolder; }
  const std::string& name() const { return mName; }
  file_type type() const { return mType; }

  // Moves to the next entry other than "." and "..".
  void advance(std::error_code& ec)
  {
    while (true)
    {
      errno = 0;
      const dirent* entry = ::readdir(mDir);
      if (entry == nullptr)
      {
        if (errno != 0)
          ec = {errno, std::system_category()};
        else
          ec.clear();
        ::closedir(mDir);
        mDir = nullptr;
        return;
      }
      const std::string_view name(entry->d_name);
      if (name == "." || name == "..")
        continue;
      mName = name;
      mType = typeOfDirent(entry->d_type);
      ec.clear();
      return;
    }
  }

private:
  path mFolder;
  DIR* mDir;
  std::string mName;
  file_type mType = file_type::none;
};

class OutOfIteratorDirEntryImpl final : public detail::PathQueries
{
public:
  explicit OutOfIteratorDirEntryImpl(filesystem::path p) : mPath(std::move(p)) {}

  std::unique_ptr<IDirEntryImpl> clone() const override { return std::make_unique<OutOfIteratorDirEntryImpl>(mPath); }
  const filesystem::path& path() const override { return mPath; }
  file_status status(std::error_code& ec) const override { return filesystem::status(mPath, ec); }
  file_status status() const override { return filesystem::status(mPath); }
  file_status symlink_status(std::error_code& ec) const override { return filesystem::symlink_status(mPath, ec); }
  file_status symlink_status() const override { return filesystem::symlink_status(mPath); }

private:
  filesystem::path mPath;
};

class DiskDirIter final : public detail::IDirIterImpl
{
public:
  DiskDirIter(const path& p, std::error_code& ec) : mStream(std::make_shared<DirStream>(p, ec))
  {
    if (ec)
      mStream.reset();
  }
  DiskDirIter(const DiskDirIter& other)
      : mEntry(other.mEntry), mEntryIsCurrent(other.mEntryIsCurrent), mStream(other.mStream)
  {
  }

  std::unique_ptr<IDirIterImpl> clone() const override { return std::make_unique<DiskDirIter>(*this); }

  void increment(std::error_code& ec) override
  {
    if (isEnd())
      return;
    mStream->advance(ec);
    mEntryIsCurrent = false;
  }

  const directory_entry& object() override
  {
    if (!mEntryIsCurrent || !mEntry.hasImpl())
    {
      mEntry = directory_entry(
          std::make_unique<DiskDirEntryImpl>(mStream->folder() / path(mStream->name()), mStream->type()));
      mEntryIsCurrent = true;
    }
    return mEntry;
  }

  bool equal(const IDirIterImpl* other) const override
  {
    const auto* disk = dynamic_cast<const DiskDirIter*>(other);
    if (disk == nullptr)
      return false;
    return (mStream == disk->mStream && !isEnd()) || (isEnd() && disk->isEnd());
  }

  bool isEnd() const override { return !mStream || mStream->atEnd(); }

private:
  directory_entry mEntry;
  bool mEntryIsCurrent = false;
  std::shared_ptr<DirStream> mStream; // copies advance together
};

} // namespace

const path& directory_entry::path() const
{
  return mImpl ? mImpl->path() : sInvalidPath;
}

file_status directory_entry::status() const
{
  return mImpl ? mImpl->status() : file_status(file_type::none, kPermsNotKnown);
}

file_status directory_entry::status(std::error_code& ec) const
{
  return mImpl ? mImpl->status(ec) : file_status(file_type::none, kPermsNotKnown);
}

file_status directory_entry::symlink_status() const
{
  return mImpl ? mImpl->symlink_status() : file_status(file_type::none, kPermsNotKnown);
}

file_status directory_entry::symlink_status(std::error_code& ec) const
{
  return mImpl ? mImpl->symlink_status(ec) : file_status(file_type::none, kPermsNotKnown);
}

std::uint64_t directory_entry::file_size() const
{
  return mImpl ? mImpl->file_size() : filesystem::file_size(path());
}
std::uint64_t directory_entry::file_size(std::error_code& ec) const
{
  return mImpl ? mImpl->file_size(ec) : filesystem::file_size(path(), ec);
}
std::uint64_t directory_entry::hard_link_count() const
{
  return mImpl ? mImpl->hard_link_count() : filesystem::hard_link_count(path());
}
std::uint64_t directory_entry::hard_link_count(std::error_code& ec) const
{
  return mImpl ? mImpl->hard_link_count(ec) : filesystem::hard_link_count(path(), ec);
}
file_time_type directory_entry::last_write_time() const
{
  return mImpl ? mImpl->last_write_time() : filesystem::last_write_time(path());
}
file_time_type directory_entry::last_write_time(std::error_code& ec) const
{
  return mImpl ? mImpl->last_write_time(ec) : filesystem::last_write_time(path(), ec);
}
bool directory_entry::is_hidden() const
{
  return mImpl && mImpl->is_hidden();
}
bool directory_entry::is_hidden(std::error_code& ec) const
{
  return mImpl && mImpl->is_hidden(ec);
}

directory_iterator::directory_iterator(const path& p, std::error_code& ec)
{
  const detail::Route route = detail::routeOf(p);
  switch (route.kind)
  {
  case detail::RouteKind::unhandled:
    ec = unhandledVfsError();
    return;
  case detail::RouteKind::vfs:
    mBaseIt = makeMemoryVfsDirectoryIterator(*route.vfs, p, ec);
    return;
  case detail::RouteKind::disk:
    mBaseIt = std::make_unique<DiskDirIter>(p, ec);
    return;
  }
}

directory_iterator::directory_iterator(const path& p)
{
  std::error_code ec;
  *this = directory_iterator(p, ec);
  if (ec)
    throw filesystem_error("can't create directory iterator", p, ec);
}

directory_iterator& directory_iterator::operator++()
{
  std::error_code ec;
  increment(ec);
  if (ec)
    throw filesystem_error("", ec);
  return *this;
}

directory_iterator& directory_iterator::increment(std::error_code& ec)
{
  VANTREL_ASSERT(mBaseIt);
  mBaseIt->increment(ec);
  return *this;
}

const directory_entry& directory_iterator::operator*() const
{
  VANTREL_ASSERT(mBaseIt);
  return mBaseIt->object();
}

std::unique_ptr<detail::IDirEntryImpl> detail::makeOutOfIteratorDirEntry(const path& p)
{
  return std::make_unique<OutOfIteratorDirEntryImpl>(p);
}

} // namespace vantrel::filesystem
