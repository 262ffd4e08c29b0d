#include "vantrel/filesystem/DirectoryIterator.h"

#include "BoostEcAdapter.h"
#include "Dispatch.h"
#include "PathQueries.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/MemoryVfs.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <boost/filesystem/directory.hpp>

namespace vantrel::filesystem
{

namespace bfs = boost::filesystem;
using detail::BoostEcAdapter;
using detail::orThrow;

namespace
{

const path sInvalidPath;

class BoostDirEntryImpl final : public detail::PathQueries
{
public:
  explicit BoostDirEntryImpl(bfs::directory_entry entry) : mEntry(std::move(entry)) {}

  std::unique_ptr<IDirEntryImpl> clone() const override { return std::make_unique<BoostDirEntryImpl>(mEntry); }
  const filesystem::path& path() const override
  {
    mPath = filesystem::path(mEntry.path().string());
    return mPath;
  }
  file_status status(std::error_code& ec) const override { return toFileStatus(mEntry.status(BoostEcAdapter(ec))); }
  file_status status() const override
  {
    return detail::statusOrThrow("status() failed", path(), [&](std::error_code& ec) { return status(ec); });
  }
  file_status symlink_status(std::error_code& ec) const override
  {
    return toFileStatus(mEntry.symlink_status(BoostEcAdapter(ec)));
  }
  file_status symlink_status() const override
  {
    return detail::statusOrThrow("symlink_status() failed", path(),
                                 [&](std::error_code& ec) { return symlink_status(ec); });
  }

private:
  mutable filesystem::path mPath;
  bfs::directory_entry mEntry;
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

class BoostFSDirIter final : public detail::IDirIterImpl
{
public:
  BoostFSDirIter(const path& p, std::error_code& ec) : mIt(bfs::path(p.string()), BoostEcAdapter(ec)) {}
  BoostFSDirIter(const BoostFSDirIter& other)
      : mEntry(other.mEntry.hasImpl() ? other.mEntry : directory_entry()), mEntryIsCurrent(other.mEntryIsCurrent),
        mIt(other.mIt)
  {
  }

  std::unique_ptr<IDirIterImpl> clone() const override { return std::make_unique<BoostFSDirIter>(*this); }

  void increment(std::error_code& ec) override
  {
    if (isEnd())
      return;
    mIt.increment(BoostEcAdapter(ec));
    mEntryIsCurrent = false;
  }

  const directory_entry& object() override
  {
    if (!mEntryIsCurrent || !mEntry.hasImpl())
    {
      mEntry = directory_entry(std::make_unique<BoostDirEntryImpl>(*mIt));
      mEntryIsCurrent = true;
    }
    return mEntry;
  }

  bool equal(const IDirIterImpl* other) const override
  {
    const auto* disk = dynamic_cast<const BoostFSDirIter*>(other);
    if (disk == nullptr)
      return false;
    return mIt == disk->mIt || (isEnd() && disk->isEnd());
  }

  bool isEnd() const override { return mIt == bfs::directory_iterator(); }

private:
  directory_entry mEntry;
  bool mEntryIsCurrent = false;
  bfs::directory_iterator mIt;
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
    mBaseIt = std::make_unique<BoostFSDirIter>(p, ec);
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
  VANTREL_ASSERT(mBaseIt);
  std::error_code ec;
  mBaseIt->increment(ec);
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
