#pragma once

// A listed directory entry, and the two interfaces behind every entry and every listing so that
// the disk and the in-memory back ends plug in behind the same types.

#include "vantrel/filesystem/FilesystemTypes.h"

#include <cstdint>
#include <memory>
#include <system_error>

namespace vantrel::filesystem
{

namespace detail
{

// The forms without an error code throw filesystem_error.
class IDirEntryImpl
{
public:
  virtual ~IDirEntryImpl() = default;
  virtual std::unique_ptr<IDirEntryImpl> clone() const = 0;
  virtual const filesystem::path& path() const = 0;
  virtual file_status status() const = 0;
  virtual file_status status(std::error_code& ec) const = 0;
  virtual file_status symlink_status() const = 0;
  virtual file_status symlink_status(std::error_code& ec) const = 0;
  virtual std::uint64_t file_size() const = 0;
  virtual std::uint64_t file_size(std::error_code& ec) const = 0;
  virtual std::uint64_t hard_link_count() const = 0;
  virtual std::uint64_t hard_link_count(std::error_code& ec) const = 0;
  virtual file_time_type last_write_time() const = 0;
  virtual file_time_type last_write_time(std::error_code& ec) const = 0;
  virtual bool is_hidden() const = 0;
  virtual bool is_hidden(std::error_code& ec) const = 0;
};

} // namespace detail

class directory_entry
{
public:
  directory_entry() = default;
  explicit directory_entry(std::unique_ptr<detail::IDirEntryImpl> impl) : mImpl(std::move(impl)) {}
  directory_entry(const directory_entry& other) : mImpl(other.mImpl ? other.mImpl->clone() : nullptr) {}
  directory_entry(directory_entry&&) noexcept = default;
  directory_entry& operator=(const directory_entry& other)
  {
    if (this != &other)
      mImpl = other.mImpl ? other.mImpl->clone() : nullptr;
    return *this;
  }
  directory_entry& operator=(directory_entry&&) noexcept = default;

  // The empty path without an implementation.
  const filesystem::path& path() const;
  operator const filesystem::path&() const { return path(); }

  // Type none with unknown permissions without an implementation.
  file_status status() const;
  file_status status(std::error_code& ec) const;
  file_status symlink_status() const;
  file_status symlink_status(std::error_code& ec) const;
  std::uint64_t file_size() const;
  std::uint64_t file_size(std::error_code& ec) const;
  std::uint64_t hard_link_count() const;
  std::uint64_t hard_link_count(std::error_code& ec) const;
  file_time_type last_write_time() const;
  file_time_type last_write_time(std::error_code& ec) const;
  bool is_hidden() const;
  bool is_hidden(std::error_code& ec) const;

  bool hasImpl() const { return mImpl != nullptr; }

private:
  std::unique_ptr<detail::IDirEntryImpl> mImpl;
};

namespace detail
{

class IDirIterImpl
{
public:
  virtual ~IDirIterImpl() = default;
  virtual std::unique_ptr<IDirIterImpl> clone() const = 0;
  virtual void increment(std::error_code& ec) = 0;
  virtual const directory_entry& object() = 0;
  virtual bool equal(const IDirIterImpl* other) const = 0;
  virtual bool isEnd() const = 0;
};

} // namespace detail

} // namespace vantrel::filesystem
