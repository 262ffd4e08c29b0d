#pragma once

// An owned array of fixed capacity: {capacity, size, pointer to the elements}.
// The capacity is chosen at construction; a capacity of 0 allocates nothing.
// Filling it with more elements than it can hold throws std::length_error and
// leaves it unchanged. Moving it leaves the source empty.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace vantrel::container
{

template <typename T>
class Array
{
public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  Array() = default;
  explicit Array(size_type capacity) : mCapacity(capacity), mData(allocate(capacity)) {}
  // An array of exactly the list's size holding its elements.
  Array(std::initializer_list<T> elements) : Array(elements.size()) { assign(elements.begin(), elements.end()); }

  Array(const Array& other) : Array(other.mCapacity) { assign(other.begin(), other.end()); }
  Array(Array&& other) noexcept
      : mCapacity(std::exchange(other.mCapacity, 0)), mSize(std::exchange(other.mSize, 0)),
        mData(std::exchange(other.mData, nullptr))
  {
  }
  Array& operator=(Array other) noexcept
  {
    swap(other);
    return *this;
  }
  ~Array()
  {
    clear();
    std::allocator<T>().deallocate(mData, mCapacity);
  }

  void swap(Array& other) noexcept
  {
    std::swap(mCapacity, other.mCapacity);
    std::swap(mSize, other.mSize);
    std::swap(mData, other.mData);
  }

  // Replaces the elements with copies of [first, last).
  template <std::forward_iterator It>
  void assign(It first, It last)
  {
    const auto count = static_cast<size_type>(std::distance(first, last));
    if (count > mCapacity)
      throw std::length_error("FixedVector capacity exceeded");
    Array copy(mCapacity);
    for (; first != last; ++first)
      copy.push_back(*first);
    swap(copy);
  }

  // Appends one element; throws std::length_error when the array is full.
  void push_back(const T& value)
  {
    if (mSize == mCapacity)
      throw std::length_error("FixedVector capacity exceeded");
    std::construct_at(mData + mSize, value);
    ++mSize;
  }

  void clear() noexcept
  {
    std::destroy(mData, mData + mSize);
    mSize = 0;
  }

  size_type capacity() const { return mCapacity; }
  size_type size() const { return mSize; }
  bool empty() const { return mSize == 0; }

  T* data() { return mData; }
  const T* data() const { return mData; }
  iterator begin() { return mData; }
  iterator end() { return mData + mSize; }
  const_iterator begin() const { return mData; }
  const_iterator end() const { return mData + mSize; }
  T& operator[](size_type i) { return mData[i]; }
  const T& operator[](size_type i) const { return mData[i]; }
  T& front() { return mData[0]; }
  const T& front() const { return mData[0]; }
  T& back() { return mData[mSize - 1]; }
  const T& back() const { return mData[mSize - 1]; }

  friend bool operator==(const Array& a, const Array& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

private:
  static T* allocate(size_type capacity) { return capacity == 0 ? nullptr : std::allocator<T>().allocate(capacity); }

  size_type mCapacity = 0;
  size_type mSize = 0;
  T* mData = nullptr;
};

} // namespace vantrel::container
