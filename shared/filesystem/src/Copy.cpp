#include "BoostEcAdapter.h"
#include "Dispatch.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/DirectoryIterator.h"
#include "vantrel/filesystem/LexicalPathUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <boost/filesystem/operations.hpp>

namespace vantrel::filesystem
{

namespace bfs = boost::filesystem;
using detail::orThrow;

namespace
{

bool acceptAll(const path&)
{
  return true;
}

void copyTree(const path& from, const path& to, copy_options options, const CopyFilter& filter,
              const CopyCallback& callback, std::error_code& ec)
{
  const bool directoriesOnly = (options & copy_options::directories_only) != 0;
  const file_status source = symlink_status(from, ec);
  switch (source.type())
  {
  case file_type::symlink:
    if (directoriesOnly || !filter(from))
      return;
    copy_symlink(from, to, ec);
    if (!ec && callback)
      callback(from, to);
    return;

  case file_type::directory:
  {
    if (!filter(from))
      return;
    const file_type target = status(to, ec).type();
    if (target == file_type::none || target == file_type::not_found)
    {
      create_directory(to, from, ec);
      if (ec)
        return;
      if (callback)
        callback(from, to);
    }
    directory_iterator it(from, ec);
    if (!it.hasImpl())
      return;
    for (; !it.isEnd(); it.increment(ec))
    {
      if (ec)
        return;
      const directory_entry& entry = *it;
      const file_status s = entry.status(ec);
      if (ec && s.type() != file_type::not_found)
        return;
      ec.clear();
      if (s.type() != file_type::directory || (options & copy_options::recursive) != 0)
      {
        copyTree(entry.path(), to / entry.path().filename(), options, filter, callback, ec);
        if (ec)
          return;
      }
    }
    return;
  }

  case file_type::regular:
  {
    if (directoriesOnly || !filter(from))
      return;
    const file_status target = symlink_status(to, ec);
    if (ec && target.type() != file_type::not_found)
      return;
    ec.clear();
    const path destination = target.type() == file_type::directory ? to / from.filename() : to;
    copy_file(from, destination, options, ec);
    if (!ec && callback)
      callback(from, destination);
    return;
  }

  default:
    ec = std::make_error_code(source.type() == file_type::not_found ? std::errc::no_such_file_or_directory
                                                                    : std::errc::operation_not_supported);
  }
}

} // namespace

bool copy_file(const path& from, const path& to, copy_options options, std::error_code& ec)
{
  VANTREL_ASSERT(!((options & copy_options::skip_existing) != 0 || (options & copy_options::update_existing) != 0));
  return detail::dispatch2(
      from, to, ec, [&](IFilesystem& fs, const path& f, const path& t) { return fs.copy_file(f, t, options, ec); },
      [&]
      {
        bfs::copy_file(bfs::path(from.string()), bfs::path(to.string()),
                       static_cast<bfs::copy_options>(static_cast<unsigned>(options)), detail::BoostEcAdapter(ec));
        if (!ec)
          copy_file_attributes_ext(from, to, ec);
        return !ec;
      },
      false);
}

bool copy_file(const path& from, const path& to, copy_options options)
{
  return orThrow(
      "copy_file() failed", [&](std::error_code& ec) { return copy_file(from, to, options, ec); }, from, to);
}

bool copy_file(const path& from, const path& to, std::error_code& ec)
{
  return copy_file(from, to, copy_options::none, ec);
}

bool copy_file(const path& from, const path& to)
{
  return copy_file(from, to, copy_options::none);
}

void copy_symlink(const path& from, const path& to, std::error_code& ec)
{
  detail::dispatch2(
      from, to, ec, [&](IFilesystem& fs, const path& f, const path& t) { fs.copy_symlink(f, t, ec); },
      [&] { bfs::copy_symlink(bfs::path(from.string()), bfs::path(to.string()), detail::BoostEcAdapter(ec)); });
}

void copy_symlink(const path& from, const path& to)
{
  orThrow(
      "copy_symlink() failed", [&](std::error_code& ec) { copy_symlink(from, to, ec); }, from, to);
}

void copy(const path& from, const path& to, copy_options options, const CopyFilter& filter,
          const CopyCallback& callback, std::error_code& ec)
{
  VANTREL_ASSERT(!((options & copy_options::skip_existing) != 0 || (options & copy_options::update_existing) != 0
                   || (options & copy_options::copy_symlinks) != 0 || (options & copy_options::skip_symlinks) != 0
                   || (options & copy_options::create_symlinks) != 0
                   || (options & copy_options::create_hard_links) != 0));
  // A folder copied into itself would list its own copy again without end.
  if ((options & copy_options::recursive) != 0 && is_directory(from, ec) && !ec)
  {
    const path sourceFolder = weakly_canonical(from, ec);
    const path target = ec ? path() : weakly_canonical(absolute(to, ec), ec);
    if (ec)
      return;
    if (isContainedOrEqual(target, sourceFolder))
    {
      ec = std::make_error_code(std::errc::invalid_argument);
      return;
    }
  }
  ec.clear();
  copyTree(from, to, options, filter, callback, ec);
}

void copy(const path& from, const path& to, copy_options options, const CopyFilter& filter, std::error_code& ec)
{
  copy(from, to, options, filter, CopyCallback(), ec);
}

void copy(const path& from, const path& to, copy_options options, const CopyFilter& filter)
{
  orThrow(
      "copy() failed", [&](std::error_code& ec) { copy(from, to, options, filter, ec); }, from, to);
}

void copy(const path& from, const path& to, copy_options options, std::error_code& ec)
{
  copy(from, to, options, CopyFilter(&acceptAll), ec);
}

void copy(const path& from, const path& to, copy_options options)
{
  copy(from, to, options, CopyFilter(&acceptAll));
}

void copy(const path& from, const path& to, std::error_code& ec)
{
  copy(from, to, copy_options::none, ec);
}

void copy(const path& from, const path& to)
{
  copy(from, to, copy_options::none);
}

} // namespace vantrel::filesystem
