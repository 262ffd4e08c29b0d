#include "vantrel/filesystem/FilesystemTypes.h"

#include "BoostEcAdapter.h"

#include <ostream>

namespace vantrel::filesystem
{

namespace
{

std::string composeWhat(const std::string& message, const path* path1, const path* path2, std::error_code ec)
{
  std::string text = message;
  if (path1 != nullptr)
    text += ": " + path1->string();
  if (path2 != nullptr)
    text += " - " + path2->string();
  if (ec)
  {
    if (!text.empty())
      text += ": ";
    text += ec.message();
  }
  return text;
}

} // namespace

filesystem_error::filesystem_error(const std::string& message, std::error_code ec)
    : std::system_error(ec), mWhat(std::make_shared<const std::string>(composeWhat(message, nullptr, nullptr, ec)))
{
}

filesystem_error::filesystem_error(const std::string& message, const path& path1, std::error_code ec)
    : std::system_error(ec), mWhat(std::make_shared<const std::string>(composeWhat(message, &path1, nullptr, ec))),
      mPath1(path1)
{
}

filesystem_error::filesystem_error(const std::string& message, const path& path1, const path& path2, std::error_code ec)
    : std::system_error(ec), mWhat(std::make_shared<const std::string>(composeWhat(message, &path1, &path2, ec))),
      mPath1(path1), mPath2(path2)
{
}

file_status toFileStatus(const boost::filesystem::file_status& status)
{
  namespace bfs = boost::filesystem;
  file_type type = file_type::unknown;
  switch (status.type())
  {
  case bfs::status_error:
    type = file_type::none;
    break;
  case bfs::file_not_found:
    type = file_type::not_found;
    break;
  case bfs::regular_file:
    type = file_type::regular;
    break;
  case bfs::directory_file:
    type = file_type::directory;
    break;
  case bfs::symlink_file:
    type = file_type::symlink;
    break;
  case bfs::block_file:
    type = file_type::block;
    break;
  case bfs::character_file:
    type = file_type::character;
    break;
  case bfs::fifo_file:
    type = file_type::fifo;
    break;
  case bfs::socket_file:
    type = file_type::socket;
    break;
  default:
    break;
  }
  return file_status(type, static_cast<std::uint32_t>(status.permissions()));
}

boost::filesystem::file_status toBoostFileStatus(const file_status& status)
{
  namespace bfs = boost::filesystem;
  bfs::file_type type = bfs::type_unknown;
  switch (status.type())
  {
  case file_type::none:
    type = bfs::status_error;
    break;
  case file_type::not_found:
    type = bfs::file_not_found;
    break;
  case file_type::regular:
    type = bfs::regular_file;
    break;
  case file_type::directory:
    type = bfs::directory_file;
    break;
  case file_type::symlink:
    type = bfs::symlink_file;
    break;
  case file_type::block:
    type = bfs::block_file;
    break;
  case file_type::character:
    type = bfs::character_file;
    break;
  case file_type::fifo:
    type = bfs::fifo_file;
    break;
  case file_type::socket:
    type = bfs::socket_file;
    break;
  default:
    break;
  }
  return bfs::file_status(type, static_cast<bfs::perms>(status.permissions()));
}

std::ostream& operator<<(std::ostream& stream, file_type type)
{
  switch (type)
  {
  case file_type::not_found:
    return stream << "not_found";
  case file_type::none:
    return stream << "none";
  case file_type::regular:
    return stream << "regular";
  case file_type::directory:
    return stream << "directory";
  case file_type::symlink:
    return stream << "symlink";
  case file_type::block:
    return stream << "block";
  case file_type::character:
    return stream << "character";
  case file_type::fifo:
    return stream << "fifo";
  case file_type::socket:
    return stream << "socket";
  case file_type::unknown:
    return stream << "unknown";
  }
  return stream << static_cast<int>(type);
}

std::ostream& operator<<(std::ostream& stream, const file_status& status)
{
  return stream << "file_status{type: " << status.type() << ", permissions: " << std::oct << status.permissions()
                << std::dec << "}";
}

std::ostream& operator<<(std::ostream& stream, const space_info& info)
{
  return stream << "space_info{capacity: " << info.capacity << ", free: " << info.free
                << ", available: " << info.available << "}";
}

namespace detail
{

std::error_code toStdErrorCode(const boost::system::error_code& ec)
{
  if (!ec)
    return {0, std::system_category()};
  if (ec.category() == boost::system::generic_category())
    return {ec.value(), std::generic_category()};
  return {ec.value(), std::system_category()};
}

} // namespace detail

} // namespace vantrel::filesystem
