#pragma once

// Lists the entries of one directory, on disk (in the operating system's order, without "." and
// "..") or under a registered virtual root. An entry reference stays valid until the next
// increment. Under an unregistered virtual root the iterator is empty and reports the error.

#include "vantrel/filesystem/DirectoryEntry.h"

#include <iterator>
#include <memory>
#include <system_error>

namespace vantrel::filesystem
{

class directory_iterator
{
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = directory_entry;
  using difference_type = std::ptrdiff_t;
  using pointer = const directory_entry*;
  using reference = const directory_entry&;

  // The end iterator.
  directory_iterator() = default;
  explicit directory_iterator(const path& p);
  directory_iterator(const path& p, std::error_code& ec);
  explicit directory_iterator(std::unique_ptr<detail::IDirIterImpl> impl) : mBaseIt(std::move(impl)) {}

  directory_iterator(const directory_iterator& other) : mBaseIt(other.mBaseIt ? other.mBaseIt->clone() : nullptr) {}
  directory_iterator(directory_iterator&&) noexcept = default;
  directory_iterator& operator=(const directory_iterator& other)
  {
    if (this != &other)
      mBaseIt = other.mBaseIt ? other.mBaseIt->clone() : nullptr;
    return *this;
  }
  directory_iterator& operator=(directory_iterator&&) noexcept = default;

  // Must not be called on an end iterator; a failure throws filesystem_error.
  directory_iterator& operator++();
  directory_iterator& increment(std::error_code& ec);

  const directory_entry& operator*() const;
  const directory_entry* operator->() const { return &**this; }

  bool isEnd() const { return !mBaseIt || mBaseIt->isEnd(); }
  bool hasImpl() const { return mBaseIt != nullptr; }

  friend bool operator==(const directory_iterator& a, const directory_iterator& b)
  {
    if (a.isEnd() || b.isEnd())
      return a.isEnd() && b.isEnd();
    return a.mBaseIt->equal(b.mBaseIt.get());
  }

  std::unique_ptr<detail::IDirIterImpl> releaseImpl() { return std::move(mBaseIt); }

private:
  std::unique_ptr<detail::IDirIterImpl> mBaseIt;
};

inline directory_iterator begin(directory_iterator it)
{
  return it;
}
inline directory_iterator end(const directory_iterator&)
{
  return {};
}

namespace detail
{

// An entry for a path that no listing produced; every query asks the filesystem.
std::unique_ptr<IDirEntryImpl> makeOutOfIteratorDirEntry(const path& p);

} // namespace detail

} // namespace vantrel::filesystem
