#include "vantrel/filesystem/Operations.h"

#include "BoostEcAdapter.h"
#include "Dispatch.h"
#include "vantrel/filesystem/DirectoryIterator.h"
#include "vantrel/filesystem/Platform.h"

#include <boost/filesystem/operations.hpp>

namespace vantrel::filesystem
{

namespace bfs = boost::filesystem;
using detail::BoostEcAdapter;
using detail::dispatch;
using detail::dispatch2;
using detail::orThrow;

namespace
{

bfs::path toBoost(const path& p)
{
  return bfs::path(p.string());
}

file_time_type fromTimeT(std::time_t t)
{
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::from_time_t(t));
}

std::time_t toTimeT(file_time_type t)
{
  return std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(t));
}

const file_status kUnknownStatus{file_type::none, kPermsNotKnown};

} // namespace

file_status status(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.status(d, ec); },
      [&] { return toFileStatus(bfs::status(toBoost(p), BoostEcAdapter(ec))); }, kUnknownStatus);
}

file_status status(const path& p)
{
  return detail::statusOrThrow("status() failed", p, [&](std::error_code& ec) { return status(p, ec); });
}

file_status symlink_status(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.symlink_status(d, ec); },
      [&] { return toFileStatus(bfs::symlink_status(toBoost(p), BoostEcAdapter(ec))); }, kUnknownStatus);
}

file_status symlink_status(const path& p)
{
  return detail::statusOrThrow("symlink_status() failed", p,
                               [&](std::error_code& ec) { return symlink_status(p, ec); });
}

std::uint64_t file_size(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.file_size(d, ec); },
      [&] { return std::uint64_t(bfs::file_size(toBoost(p), BoostEcAdapter(ec))); }, std::uint64_t(0));
}

std::uint64_t file_size(const path& p)
{
  return orThrow(
      "file_size() failed", [&](std::error_code& ec) { return file_size(p, ec); }, p);
}

std::uint64_t hard_link_count(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.hard_link_count(d, ec); },
      [&] { return std::uint64_t(bfs::hard_link_count(toBoost(p), BoostEcAdapter(ec))); }, std::uint64_t(0));
}

std::uint64_t hard_link_count(const path& p)
{
  return orThrow(
      "hard_link_count() failed", [&](std::error_code& ec) { return hard_link_count(p, ec); }, p);
}

file_time_type last_write_time(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.last_write_time(d, ec); },
      [&] { return fromTimeT(bfs::last_write_time(toBoost(p), BoostEcAdapter(ec))); }, file_time_type{});
}

file_time_type last_write_time(const path& p)
{
  return orThrow(
      "last_write_time() failed", [&](std::error_code& ec) { return last_write_time(p, ec); }, p);
}

void last_write_time(const path& p, file_time_type time, std::error_code& ec)
{
  dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { fs.last_write_time(d, time, ec); },
      [&] { bfs::last_write_time(toBoost(p), toTimeT(time), BoostEcAdapter(ec)); });
}

void last_write_time(const path& p, file_time_type time)
{
  orThrow(
      "setting last_write_time() failed", [&](std::error_code& ec) { last_write_time(p, time, ec); }, p);
}

bool create_directory(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.create_directory(d, ec); },
      [&] { return bfs::create_directory(toBoost(p), BoostEcAdapter(ec)); }, false);
}

bool create_directory(const path& p)
{
  return orThrow(
      "create_directory() failed", [&](std::error_code& ec) { return create_directory(p, ec); }, p);
}

bool create_directory(const path& p, const path& existing, std::error_code& ec)
{
  return dispatch2(
      p, existing, ec, [&](IFilesystem& fs, const path& d, const path& e) { return fs.create_directory(d, e, ec); },
      [&] { return bfs::create_directory(toBoost(p), toBoost(existing), BoostEcAdapter(ec)); }, false);
}

bool create_directory(const path& p, const path& existing)
{
  return orThrow(
      "create_directory() from template failed", [&](std::error_code& ec) { return create_directory(p, existing, ec); },
      p, existing);
}

bool create_directories(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.create_directories(d, ec); },
      [&] { return bfs::create_directories(toBoost(p), BoostEcAdapter(ec)); }, false);
}

bool create_directories(const path& p)
{
  return orThrow(
      "create_directories() failed", [&](std::error_code& ec) { return create_directories(p, ec); }, p);
}

void create_hard_link(const path& target, const path& link, std::error_code& ec)
{
  dispatch2(
      target, link, ec, [&](IFilesystem& fs, const path& t, const path& l) { fs.create_hard_link(t, l, ec); },
      [&] { bfs::create_hard_link(toBoost(target), toBoost(link), BoostEcAdapter(ec)); });
}

void create_hard_link(const path& target, const path& link)
{
  orThrow(
      "create_hard_link() failed", [&](std::error_code& ec) { create_hard_link(target, link, ec); }, target, link);
}

void create_symlink(const path& target, const path& link, std::error_code& ec)
{
  dispatch2(
      target, link, ec, [&](IFilesystem& fs, const path& t, const path& l) { fs.create_symlink(t, l, ec); },
      [&] { bfs::create_symlink(toBoost(target), toBoost(link), BoostEcAdapter(ec)); });
}

void create_symlink(const path& target, const path& link)
{
  orThrow(
      "create_symlink() failed", [&](std::error_code& ec) { create_symlink(target, link, ec); }, target, link);
}

void create_directory_symlink(const path& target, const path& link, std::error_code& ec)
{
  dispatch2(
      target, link, ec, [&](IFilesystem& fs, const path& t, const path& l) { fs.create_directory_symlink(t, l, ec); },
      [&] { bfs::create_directory_symlink(toBoost(target), toBoost(link), BoostEcAdapter(ec)); });
}

void create_directory_symlink(const path& target, const path& link)
{
  orThrow(
      "create_directory_symlink() failed", [&](std::error_code& ec) { create_directory_symlink(target, link, ec); },
      target, link);
}

path read_symlink(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.read_symlink(d, ec); },
      [&] { return path(bfs::read_symlink(toBoost(p), BoostEcAdapter(ec)).string()); }, path());
}

path read_symlink(const path& p)
{
  return orThrow(
      "read_symlink() failed", [&](std::error_code& ec) { return read_symlink(p, ec); }, p);
}

bool remove(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.remove(d, ec); },
      [&] { return bfs::remove(toBoost(p), BoostEcAdapter(ec)); }, false);
}

bool remove(const path& p)
{
  return orThrow(
      "remove() failed", [&](std::error_code& ec) { return remove(p, ec); }, p);
}

std::uint64_t remove_all(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.remove_all(d, ec); },
      [&] { return platform::remove_all(p, ec); }, std::uint64_t(0));
}

std::uint64_t remove_all(const path& p)
{
  return orThrow(
      "remove_all() failed", [&](std::error_code& ec) { return remove_all(p, ec); }, p);
}

bool move_to_trash(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.move_to_trash(d, ec); },
      [&] { return platform::move_to_trash(p, ec); }, false);
}

bool move_to_trash(const path& p)
{
  return orThrow(
      "move_to_trash() failed", [&](std::error_code& ec) { return move_to_trash(p, ec); }, p);
}

void rename(const path& from, const path& to, std::error_code& ec)
{
  dispatch2(
      from, to, ec, [&](IFilesystem& fs, const path& f, const path& t) { fs.rename(f, t, ec); },
      [&] { bfs::rename(toBoost(from), toBoost(to), BoostEcAdapter(ec)); });
}

void rename(const path& from, const path& to)
{
  orThrow(
      "rename() failed", [&](std::error_code& ec) { rename(from, to, ec); }, from, to);
}

bool equivalent(const path& p1, const path& p2, std::error_code& ec)
{
  return dispatch2(
      p1, p2, ec, [&](IFilesystem& fs, const path& a, const path& b) { return fs.equivalent(a, b, ec); },
      [&] { return bfs::equivalent(toBoost(p1), toBoost(p2), BoostEcAdapter(ec)); }, false);
}

bool equivalent(const path& p1, const path& p2)
{
  return orThrow(
      "equivalent() failed", [&](std::error_code& ec) { return equivalent(p1, p2, ec); }, p1, p2);
}

void resize_file(const path& p, std::uint64_t size, std::error_code& ec)
{
  dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { fs.resize_file(d, size, ec); },
      [&] { bfs::resize_file(toBoost(p), size, BoostEcAdapter(ec)); });
}

void resize_file(const path& p, std::uint64_t size)
{
  orThrow(
      "resize_file() failed", [&](std::error_code& ec) { resize_file(p, size, ec); }, p);
}

space_info space(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { return fs.space(d, ec); },
      [&]
      {
        const bfs::space_info info = bfs::space(toBoost(p), BoostEcAdapter(ec));
        return space_info{info.capacity, info.free, info.available};
      },
      space_info{});
}

space_info space(const path& p)
{
  return orThrow(
      "space() failed", [&](std::error_code& ec) { return space(p, ec); }, p);
}

void permissions(const path& p, perms bits, std::error_code& ec)
{
  dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { fs.permissions(d, bits, ec); },
      [&] { bfs::permissions(toBoost(p), bits, BoostEcAdapter(ec)); });
}

void permissions(const path& p, perms bits)
{
  orThrow(
      "setting permissions() failed", [&](std::error_code& ec) { permissions(p, bits, ec); }, p);
}

path current_path(std::error_code& ec)
{
  return path(bfs::current_path(BoostEcAdapter(ec)).string());
}

path current_path()
{
  return orThrow("current_path() failed", [&](std::error_code& ec) { return current_path(ec); });
}

void current_path(const path& p, std::error_code& ec)
{
  dispatch(
      p, ec, [&](IFilesystem& fs, const path& d) { fs.current_path(d, ec); },
      [&] { bfs::current_path(toBoost(p), BoostEcAdapter(ec)); });
}

void current_path(const path& p)
{
  orThrow(
      "setting current_path() failed", [&](std::error_code& ec) { current_path(p, ec); }, p);
}

bool is_empty(const path& p, std::error_code& ec)
{
  return dispatch(
      p, ec,
      [&](IFilesystem& fs, const path& d)
      {
        const file_status s = status(p, ec);
        if (s.type() == file_type::directory && !ec)
        {
          directory_iterator it(p, ec);
          return it == directory_iterator();
        }
        return fs.file_size(d, ec) == 0;
      },
      [&] { return bfs::is_empty(toBoost(p), BoostEcAdapter(ec)); }, false);
}

bool is_empty(const path& p)
{
  return orThrow(
      "is_empty() failed", [&](std::error_code& ec) { return is_empty(p, ec); }, p);
}

bool status_known(file_status s)
{
  return s.type() != file_type::none && s.permissions() != kPermsNotKnown;
}

namespace
{

bool isExisting(file_type t)
{
  return t != file_type::none && t != file_type::not_found;
}

bool isOther(file_type t)
{
  return t == file_type::block || t == file_type::character || t == file_type::fifo || t == file_type::socket
         || t == file_type::unknown;
}

} // namespace

#define VANTREL_FILESYSTEM_STATUS_QUESTION(name, statusFn, test)                                                       \
  bool name(file_status s)                                                                                             \
  {                                                                                                                    \
    const file_type t = s.type();                                                                                      \
    return test;                                                                                                       \
  }                                                                                                                    \
  bool name(const path& p)                                                                                             \
  {                                                                                                                    \
    return name(statusFn(p));                                                                                          \
  }                                                                                                                    \
  bool name(const path& p, std::error_code& ec)                                                                        \
  {                                                                                                                    \
    return name(statusFn(p, ec));                                                                                      \
  }

VANTREL_FILESYSTEM_STATUS_QUESTION(exists, status, isExisting(t))
VANTREL_FILESYSTEM_STATUS_QUESTION(is_regular_file, status, t == file_type::regular)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_directory, status, t == file_type::directory)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_symlink, symlink_status, t == file_type::symlink)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_block_file, status, t == file_type::block)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_character_file, status, t == file_type::character)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_fifo, status, t == file_type::fifo)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_socket, status, t == file_type::socket)
VANTREL_FILESYSTEM_STATUS_QUESTION(is_other, status, isOther(t))
#undef VANTREL_FILESYSTEM_STATUS_QUESTION

} // namespace vantrel::filesystem
