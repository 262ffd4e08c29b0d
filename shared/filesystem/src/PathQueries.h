#pragma once

#include "Dispatch.h"
#include "vantrel/filesystem/DirectoryEntry.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <functional>

namespace vantrel::filesystem::detail
{

// The queries every entry answers by asking the filesystem about its path.
class PathQueries : public IDirEntryImpl
{
public:
  std::uint64_t file_size(std::error_code& ec) const override { return filesystem::file_size(path(), ec); }
  std::uint64_t file_size() const override
  {
    return orThrow(
        "file_size() failed", [&](std::error_code& ec) { return file_size(ec); }, path());
  }
  std::uint64_t hard_link_count(std::error_code& ec) const override { return filesystem::hard_link_count(path(), ec); }
  std::uint64_t hard_link_count() const override
  {
    return orThrow(
        "hard_link_count() failed", [&](std::error_code& ec) { return hard_link_count(ec); }, path());
  }
  file_time_type last_write_time(std::error_code& ec) const override { return filesystem::last_write_time(path(), ec); }
  file_time_type last_write_time() const override
  {
    return orThrow(
        "last_write_time() failed", [&](std::error_code& ec) { return last_write_time(ec); }, path());
  }
  bool is_hidden(std::error_code& ec) const override { return filesystem::is_hidden(path(), ec); }
  bool is_hidden() const override
  {
    return orThrow(
        "is_hidden() failed", [&](std::error_code& ec) { return is_hidden(ec); }, path());
  }
};

} // namespace vantrel::filesystem::detail
