#pragma once

// A map with a fixed capacity held in place: entries sit in an array in
// insertion order, lookup is a linear search, a new entry is appended, and an
// erased entry is replaced by the last one. Never allocates.

#include "vantrel/debugging/Assert.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vantrel::container
{

template <typename Key, typename Value, std::size_t Capacity>
class static_linear_unordered_map
{
public:
  using value_type = std::pair<Key, Value>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  iterator begin() { return mEntries.data(); }
  iterator end() { return mEntries.data() + mSize; }
  const_iterator begin() const { return mEntries.data(); }
  const_iterator end() const { return mEntries.data() + mSize; }

  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  bool full() const { return mSize == Capacity; }
  static constexpr std::size_t capacity() { return Capacity; }

  iterator find(const Key& key)
  {
    for (auto it = begin(); it != end(); ++it)
      if (it->first == key)
        return it;
    return end();
  }
  const_iterator find(const Key& key) const { return const_cast<static_linear_unordered_map*>(this)->find(key); }

  // Appends an entry for a key that is not in the map; the map must not be full.
  iterator insertNew(const Key& key, const Value& value)
  {
    VANTREL_ASSERT(!full());
    auto& entry = mEntries[mSize++];
    entry.first = key;
    entry.second = value;
    return &entry;
  }

  // Removes the entry; the last entry takes its place.
  void erase(iterator it)
  {
    VANTREL_ASSERT(it >= begin() && it < end());
    const auto last = end() - 1;
    if (it != last)
      *it = std::move(*last);
    --mSize;
  }

  void clear() { mSize = 0; }

private:
  std::array<value_type, Capacity> mEntries{};
  std::size_t mSize = 0;
};

} // namespace vantrel::container
