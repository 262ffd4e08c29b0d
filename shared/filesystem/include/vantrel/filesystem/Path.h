#pragma once

// The path value of the engine library.
//
// A path is a byte string in the POSIX grammar with "/" as its only separator,
// plus one kind of root name, "//name": a root name beginning with "//<" (as in
// "//<vfs>/a") addresses a virtual filesystem. The bytes are never validated or
// converted. Decomposition, iteration, joining and the normal form follow the
// version-3 rules of boost.filesystem: a trailing separator shows as a final "."
// element and joining never discards the left side ("/x" / "/y" is "/x/y").
// Everything here is lexical; nothing looks at a disk or a virtual filesystem.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <string>
#include <string_view>

namespace vantrel::filesystem
{

class path
{
public:
  class iterator;
  using const_iterator = iterator;

  path() = default;
  path(const char* text) : mText(text) {}
  path(std::string text) : mText(std::move(text)) {}
  path(std::string_view text) : mText(text) {}
  // Joins the elements of another path's range again: the first element as it
  // is, each following one with operator/.
  path(iterator first, iterator last);

  const std::string& string() const { return mText; }
  const std::string& u8string() const { return mText; }
  bool empty() const { return mText.empty(); }

  path root_name() const;
  path root_directory() const;
  path root_path() const;
  path relative_path() const;
  path parent_path() const;
  path filename() const;
  path stem() const;
  path extension() const;

  iterator begin() const;
  iterator end() const;

  // Element by element, each element as an unsigned byte string: -1, 0 or 1.
  int compare(const path& other) const;
  // Agrees with compare: paths that compare equal hash equal.
  std::uint64_t hash_value() const;

  path lexically_normal() const;
  // This path relative to `base`, or the empty path when there is no such form.
  path lexically_relative(const path& base) const;

  path& operator/=(const path& right);

private:
  std::string mText;
};

// The left side is never discarded; a "/" goes between the two only when neither
// side already has one there.
path operator/(const path& left, const path& right);

inline bool operator==(const path& left, const path& right)
{
  return left.compare(right) == 0;
}
inline bool operator<(const path& left, const path& right)
{
  return left.compare(right) < 0;
}

// Writes the path between double quotes, each '"' and '&' inside preceded by '&'.
std::ostream& operator<<(std::ostream& stream, const path& p);

// Bidirectional iterator over the elements of a path: root name, root directory
// ("/"), the names, and "." for a trailing separator. The path must outlive its
// iterators and stay unchanged while they are in use.
class path::iterator
{
public:
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = path;
  using difference_type = std::ptrdiff_t;
  using pointer = const path*;
  using reference = const path&;

  iterator() = default;

  reference operator*() const { return mElement; }
  pointer operator->() const { return &mElement; }
  iterator& operator++();
  iterator operator++(int)
  {
    iterator old = *this;
    ++*this;
    return old;
  }
  iterator& operator--();
  iterator operator--(int)
  {
    iterator old = *this;
    --*this;
    return old;
  }
  friend bool operator==(const iterator& left, const iterator& right)
  {
    return left.mPath == right.mPath && left.mPos == right.mPos;
  }

private:
  friend class path;
  iterator(const path* owner, std::size_t pos);
  void load();

  const path* mPath = nullptr;
  // Where the current element starts in the native string (its size at the end).
  std::size_t mPos = 0;
  path mElement;
};

} // namespace vantrel::filesystem

template <>
struct std::hash<vantrel::filesystem::path>
{
  std::size_t operator()(const vantrel::filesystem::path& p) const noexcept { return p.hash_value(); }
};
