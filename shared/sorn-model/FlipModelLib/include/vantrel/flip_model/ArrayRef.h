#pragma once

// Views of document containers in their current state. Between two commits a
// container still holds the entries erased since the last commit, marked
// removed; `NonremovedElementIterator` skips them, and `ArrayRef` /
// `ConstArrayRef` count, index and iterate only the elements still there.
// An element counts as removed exactly when its entry iterator says so, which
// also holds every element removed while a detaching observer runs.
//
// Views own nothing and hold the container by reference. Document thread only.

#include "flip/Array.h"
#include "vantrel/debugging/Assert.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace vantrel::flip_model
{

// Over a `flip::Array` or `flip::Collection`, const-qualified for read-only access.
template <class C>
class NonremovedElementIterator
{
public:
  using EntryIt = std::conditional_t<std::is_const_v<C>, typename C::const_iterator, typename C::iterator>;
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = typename EntryIt::value_type;
  using difference_type = std::ptrdiff_t;
  using pointer = typename EntryIt::pointer;
  using reference = typename EntryIt::reference;

  NonremovedElementIterator() = default;
  NonremovedElementIterator(EntryIt entry, C& container) : mEntry(entry), mContainer(&container) {}

  reference operator*() const { return *mEntry; }
  pointer operator->() const { return &*mEntry; }

  // To the next entry not removed, or the end.
  NonremovedElementIterator& operator++()
  {
    ++mEntry;
    skipRemoved();
    return *this;
  }
  NonremovedElementIterator operator++(int)
  {
    NonremovedElementIterator before = *this;
    ++*this;
    return before;
  }
  // To the previous entry not removed; the first entry stops it even when removed.
  NonremovedElementIterator& operator--()
  {
    --mEntry;
    while (mEntry != mContainer->begin() && mEntry.removed())
      --mEntry;
    return *this;
  }
  NonremovedElementIterator operator--(int)
  {
    NonremovedElementIterator before = *this;
    --*this;
    return before;
  }
  NonremovedElementIterator& operator+=(difference_type n)
  {
    for (; n > 0; --n)
      ++*this;
    for (; n < 0; ++n)
      --*this;
    return *this;
  }
  friend NonremovedElementIterator operator+(NonremovedElementIterator it, difference_type n) { return it += n; }
  friend NonremovedElementIterator operator-(NonremovedElementIterator it, difference_type n) { return it += -n; }

  friend bool operator==(const NonremovedElementIterator& a, const NonremovedElementIterator& b)
  {
    return a.mEntry == b.mEntry;
  }

  const EntryIt& entry() const { return mEntry; }

  void skipRemoved()
  {
    while (mEntry != mContainer->end() && mEntry.removed())
      ++mEntry;
  }

private:
  EntryIt mEntry{};
  C* mContainer = nullptr;
};

template <class C>
NonremovedElementIterator<C> makeNonremovedElementIteratorBegin(C& container)
{
  NonremovedElementIterator<C> it(container.begin(), container);
  it.skipRemoved();
  return it;
}

template <class C>
NonremovedElementIterator<C> makeNonremovedElementIteratorEnd(C& container)
{
  return NonremovedElementIterator<C>(container.end(), container);
}

namespace arrayref_detail
{
// Walk only the elements that are not removed.
struct NonremovedElementIteratorTrait
{
  template <class C>
  using Iterator = NonremovedElementIterator<C>;
  template <class C>
  static Iterator<C> begin(C& array)
  {
    return makeNonremovedElementIteratorBegin(array);
  }
  template <class C>
  static Iterator<C> end(C& array)
  {
    return makeNonremovedElementIteratorEnd(array);
  }
};

// Walk every entry, removed ones included.
struct RawFlipIteratorTrait
{
  template <class C>
  using Iterator = std::conditional_t<std::is_const_v<C>, typename C::const_iterator, typename C::iterator>;
  template <class C>
  static Iterator<C> begin(C& array)
  {
    return array.begin();
  }
  template <class C>
  static Iterator<C> end(C& array)
  {
    return array.end();
  }
};

template <class A, class Trait>
class ArrayRefBase
{
public:
  using iterator = typename Trait::template Iterator<A>;

  explicit ArrayRefBase(A& array) : mArray(&array) {}

  iterator begin() const { return Trait::begin(*mArray); }
  iterator end() const { return Trait::end(*mArray); }
  bool empty() const { return begin() == end(); }
  // The number of elements the view walks; linear.
  std::uint64_t size() const { return static_cast<std::uint64_t>(std::distance(begin(), end())); }
  A& array() const { return *mArray; }

protected:
  iterator at(std::uint64_t index) const
  {
    iterator it = begin();
    for (; index > 0 && it != end(); --index)
      ++it;
    return it;
  }

private:
  A* mArray;
};
} // namespace arrayref_detail

template <class T, class Trait = arrayref_detail::NonremovedElementIteratorTrait>
class ArrayRef : public arrayref_detail::ArrayRefBase<flip::Array<T>, Trait>
{
  using Base = arrayref_detail::ArrayRefBase<flip::Array<T>, Trait>;

public:
  using Base::Base;

  // The index-th element the view walks, counted from 0; linear in the index.
  T& operator[](std::uint64_t index) const
  {
    const auto iElement = this->at(index);
    VANTREL_ASSERT_MSG(iElement != this->end(), "iElement != end()");
    return *iElement;
  }
};

template <class T, class Trait = arrayref_detail::NonremovedElementIteratorTrait>
class ConstArrayRef : public arrayref_detail::ArrayRefBase<const flip::Array<T>, Trait>
{
  using Base = arrayref_detail::ArrayRefBase<const flip::Array<T>, Trait>;

public:
  using Base::Base;
  ConstArrayRef(const ArrayRef<T, Trait>& other) : Base(other.array()) {}

  const T& operator[](std::uint64_t index) const
  {
    const auto iElement = this->at(index);
    VANTREL_ASSERT_MSG(iElement != this->end(), "iElement != end()");
    return *iElement;
  }
};

} // namespace vantrel::flip_model
