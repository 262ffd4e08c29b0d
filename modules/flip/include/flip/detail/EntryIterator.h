#pragma once

// The typed iterator over the entries of a container, removed ones included:
// it walks the container's key-ordered entry map and reads each entry's state.

#include "flip/ContainerType.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace flip::detail
{

// Typed iterator over the entries of a container, removed ones included.
template <class MapIt, class T>
class EntryIterator
{
public:
  using Key = std::remove_const_t<typename MapIt::value_type::first_type>;
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = std::remove_const_t<T>;
  using difference_type = std::ptrdiff_t;
  using pointer = T*;
  using reference = T&;

  EntryIterator() = default;
  explicit EntryIterator(MapIt it) : mIt(it) {}
  template <class OtherIt, class U>
  requires std::is_convertible_v<OtherIt, MapIt> EntryIterator(const EntryIterator<OtherIt, U>& other)
      : mIt(other.impl_it())
  {
  }
  virtual ~EntryIterator() = default;
  EntryIterator(const EntryIterator&) = default;
  EntryIterator& operator=(const EntryIterator&) = default;

  T& operator*() const { return *mIt->second.element(); }
  T* operator->() const { return mIt->second.element(); }
  EntryIterator& operator++()
  {
    ++mIt;
    return *this;
  }
  EntryIterator operator++(int)
  {
    EntryIterator before = *this;
    ++mIt;
    return before;
  }
  EntryIterator& operator--()
  {
    --mIt;
    return *this;
  }
  EntryIterator operator--(int)
  {
    EntryIterator before = *this;
    --mIt;
    return before;
  }
  bool operator==(const EntryIterator& other) const { return mIt == other.mIt; }
  bool operator!=(const EntryIterator& other) const { return mIt != other.mIt; }

  const Key& key() const { return mIt->first; }
  bool added() const { return reads_added(*mIt->second.element(), mIt->second.state()); }
  bool resident() const { return reads_resident(*mIt->second.element(), mIt->second.state()); }
  bool removed() const { return reads_removed(*mIt->second.element(), mIt->second.state()); }

  MapIt impl_it() const { return mIt; }

private:
  MapIt mIt{};
};

} // namespace flip::detail
