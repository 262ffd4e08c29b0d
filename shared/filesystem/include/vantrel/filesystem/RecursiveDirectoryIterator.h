#pragma once

// Walks a folder tree depth first, on disk or under a registered virtual root. Inside every folder
// it first yields the entries it does not enter (files, and links it does not follow) in listing
// order, then each sub-folder followed at once by that folder's own contents. Copies share one
// walk: advancing one advances all.

#include "vantrel/filesystem/DirectoryIterator.h"

#include <memory>
#include <system_error>

namespace vantrel::filesystem
{

enum class directory_options : unsigned
{
  none = 0,
  follow_directory_symlink = 1, // links to folders are entered
  skip_permission_denied = 2,   // a sub-folder that cannot be opened for lack of permission is passed over
  follow_desktop_links = 4,     // a desktop link to a folder is entered (Linux has none)
};

constexpr directory_options operator|(directory_options a, directory_options b)
{
  return static_cast<directory_options>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasOption(directory_options set, directory_options option)
{
  return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

class recursive_directory_iterator
{
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = directory_entry;
  using difference_type = std::ptrdiff_t;
  using pointer = const directory_entry*;
  using reference = const directory_entry&;

  class IImpl;

  // The end iterator.
  recursive_directory_iterator() = default;
  // Throws filesystem_error "can't create directory iterator".
  explicit recursive_directory_iterator(const path& p, directory_options options = directory_options::none);
  recursive_directory_iterator(const path& p, directory_options options, std::error_code& ec);
  recursive_directory_iterator(const path& p, std::error_code& ec);

  // Throws filesystem_error "can't increment iterator". Not on the end iterator.
  recursive_directory_iterator& operator++();
  // A folder that cannot be opened is reported and stays current; the next increment passes it.
  recursive_directory_iterator& increment(std::error_code& ec);

  const directory_entry& operator*() const;
  const directory_entry* operator->() const { return &**this; }

  // 0 in the starting folder, 1 in its sub-folders and so on.
  int depth() const;
  // Leaves the folder now being walked; the next entry is its parent's next sub-folder.
  void pop();

  friend bool operator==(const recursive_directory_iterator& a, const recursive_directory_iterator& b);

private:
  bool isEnd() const;

  std::shared_ptr<IImpl> mImpl;
};

inline recursive_directory_iterator begin(recursive_directory_iterator it)
{
  return it;
}
inline recursive_directory_iterator end(const recursive_directory_iterator&)
{
  return {};
}

} // namespace vantrel::filesystem
