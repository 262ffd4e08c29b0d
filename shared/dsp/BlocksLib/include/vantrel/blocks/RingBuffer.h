#pragma once

// A fixed-capacity first-in first-out buffer that starts full of zeros, so
// pushing and popping one value per sample delays a signal by the fill count.
// The owner works on `buffer()` with the container's own operations (push at
// the back overwrites the oldest when full, pop at the front, access counted
// from the oldest). Construction allocates; nothing else does while refills
// stay within the capacity.

#include <boost/circular_buffer.hpp>

#include <cstddef>

namespace vantrel::blocks
{

template <typename T>
class RingBuffer
{
public:
  explicit RingBuffer(std::size_t capacity)
      : mBuffer(capacity, capacity, T{}), mCapacity(capacity), mFillCount(capacity)
  {
  }

  boost::circular_buffer<T>& buffer() { return mBuffer; }
  const boost::circular_buffer<T>& buffer() const { return mBuffer; }
  std::size_t capacity() const { return mCapacity; }
  std::size_t fillCount() const { return mFillCount; }

  // The number of zeros a refill puts in; at most the capacity.
  void setFillCount(std::size_t fillCount) { mFillCount = fillCount; }

  // Empties the buffer and fills it with fillCount zeros.
  void refill()
  {
    mBuffer.clear();
    mBuffer.resize(mFillCount, T{});
  }

private:
  boost::circular_buffer<T> mBuffer;
  std::size_t mCapacity;
  std::size_t mFillCount;
};

} // namespace vantrel::blocks
