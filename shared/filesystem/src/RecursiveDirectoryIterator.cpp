#include "vantrel/filesystem/RecursiveDirectoryIterator.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/Platform.h"

#include <vector>

namespace vantrel::filesystem
{

namespace
{

// A set-aside sub-folder: the entry shown, and the entry whose path is opened to enter it.
struct ScanEntry
{
  directory_entry shown;
  directory_entry opened;
};

struct Level
{
  std::vector<ScanEntry> entries;
  std::size_t index = 0;

  bool exhausted() const { return index >= entries.size(); }
};

} // namespace

class recursive_directory_iterator::IImpl
{
public:
  IImpl(directory_iterator base, directory_options options)
      : mLevels(2), mCurrent(1), mBaseIt(std::move(base)), mOptions(options)
  {
  }

  bool isEnd() const { return baseAtEnd() && mCurrent == 0; }
  int depth() const { return static_cast<int>(mCurrent) - 1; }

  const directory_entry& current() const
  {
    if (!baseAtEnd())
      return *mBaseIt;
    const Level& level = mLevels[mCurrent];
    VANTREL_ASSERT(!level.exhausted());
    return level.entries[level.index].shown;
  }

  // Moves the base listing on to the next entry that is shown rather than set aside.
  bool forwardToFirstFile(std::error_code& ec)
  {
    while (!baseAtEnd() && !ec)
    {
      const directory_entry& entry = *mBaseIt;
      const file_status linkStatus = entry.symlink_status(ec);
      if (ec)
        return false;
      const file_status s = entry.status(ec);
      if (s.type() != file_type::directory)
      {
        if (linkStatus.type() == file_type::symlink)
        {
          ec.clear();
          return true;
        }
        if (!hasOption(mOptions, directory_options::follow_desktop_links))
          return !ec;
        std::error_code linkEc;
        const path target = read_desktoplink(entry.path(), linkEc);
        if (linkEc || target.empty())
        {
          ec.clear();
          return true;
        }
        if (!is_directory_or_false(target))
          return !ec;
        mLevels[mCurrent].entries.push_back({entry, directory_entry(detail::makeOutOfIteratorDirEntry(target))});
        ec.clear();
        mBaseIt.increment(ec);
        continue;
      }
      if (linkStatus.type() == file_type::symlink && !hasOption(mOptions, directory_options::follow_directory_symlink))
        return !ec;
      mLevels[mCurrent].entries.push_back({entry, entry});
      mBaseIt.increment(ec);
    }
    return !ec;
  }

  void increment(std::error_code& ec)
  {
    if (mDescentFailed)
    {
      mDescentFailed = false;
      ++mLevels[mCurrent].index;
      ec.clear();
      if (forwardToFirstFile(ec) && baseAtEnd() && mLevels[mCurrent].exhausted() && mCurrent != 0)
        climb();
      return;
    }
    if (!baseAtEnd())
    {
      mBaseIt.increment(ec);
      if (ec || !forwardToFirstFile(ec))
        return;
      if (baseAtEnd() && mLevels[mCurrent].exhausted() && mCurrent != 0)
        climb();
      return;
    }
    Level& level = mLevels[mCurrent];
    if (level.exhausted())
    {
      if (mCurrent != 0)
        climb();
      return;
    }
    directory_iterator next(level.entries[level.index].opened.path(), ec);
    if (ec)
    {
      if (ec == std::errc::permission_denied && hasOption(mOptions, directory_options::skip_permission_denied))
      {
        ec.clear();
        ++level.index;
      }
      else
      {
        mDescentFailed = true;
        return;
      }
    }
    else
    {
      mBaseIt = std::move(next);
      ++mCurrent;
      if (mCurrent == mLevels.size())
        mLevels.emplace_back();
      else
        mLevels[mCurrent] = Level();
    }
    if (!forwardToFirstFile(ec))
      return;
    if (!baseAtEnd())
      return;
    if (mLevels[mCurrent].exhausted() && mCurrent != 0)
      climb();
  }

  void pop()
  {
    mBaseIt = directory_iterator();
    if (mCurrent == 0)
      return;
    --mCurrent;
    if (mCurrent == 0)
      return;
    ++mLevels[mCurrent].index;
    if (mLevels[mCurrent].exhausted())
      climb();
  }

private:
  bool baseAtEnd() const { return mBaseIt.isEnd(); }

  // Leaves finished levels until one has a set-aside folder left, or the walk ends.
  void climb()
  {
    std::size_t level = mCurrent - 1;
    while (level != 0)
    {
      ++mLevels[level].index;
      if (!mLevels[level].exhausted())
      {
        mCurrent = level;
        return;
      }
      --level;
    }
    mCurrent = 0;
  }

  std::vector<Level> mLevels; // the first is a sentinel for the end of the walk
  std::size_t mCurrent;
  directory_iterator mBaseIt;
  bool mDescentFailed = false;
  directory_options mOptions;
};

recursive_directory_iterator::recursive_directory_iterator(const path& p, directory_options options,
                                                           std::error_code& ec)
{
  directory_iterator base(p, ec);
  if (ec || base.isEnd())
    return;
  auto impl = std::make_shared<IImpl>(std::move(base), options);
  if (!impl->forwardToFirstFile(ec) || impl->isEnd())
    return;
  mImpl = std::move(impl);
}

recursive_directory_iterator::recursive_directory_iterator(const path& p, std::error_code& ec)
    : recursive_directory_iterator(p, directory_options::none, ec)
{
}

recursive_directory_iterator::recursive_directory_iterator(const path& p, directory_options options)
{
  std::error_code ec;
  *this = recursive_directory_iterator(p, options, ec);
  if (ec)
    throw filesystem_error("can't create directory iterator", p, ec);
}

recursive_directory_iterator& recursive_directory_iterator::operator++()
{
  std::error_code ec;
  increment(ec);
  if (ec)
    throw filesystem_error("can't increment iterator", ec);
  return *this;
}

recursive_directory_iterator& recursive_directory_iterator::increment(std::error_code& ec)
{
  VANTREL_ASSERT(mImpl);
  mImpl->increment(ec);
  return *this;
}

const directory_entry& recursive_directory_iterator::operator*() const
{
  VANTREL_ASSERT(mImpl);
  return mImpl->current();
}

int recursive_directory_iterator::depth() const
{
  VANTREL_ASSERT(mImpl);
  return mImpl->depth();
}

void recursive_directory_iterator::pop()
{
  VANTREL_ASSERT(mImpl);
  mImpl->pop();
}

bool recursive_directory_iterator::isEnd() const
{
  return !mImpl || mImpl->isEnd();
}

bool operator==(const recursive_directory_iterator& a, const recursive_directory_iterator& b)
{
  if (a.mImpl == b.mImpl)
    return true;
  if (a.isEnd() || b.isEnd())
    return a.isEnd() && b.isEnd();
  return (*a).path().compare((*b).path()) == 0;
}

} // namespace vantrel::filesystem
