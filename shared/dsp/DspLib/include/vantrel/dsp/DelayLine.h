#pragma once

// A circular line of samples (or of any copyable value) for delays. A push
// steps the write position back by one (from 0 to size - 1) and stores the
// value there, so the newest value sits at the write position and the value
// pushed k pushes earlier at (write position + k) modulo size.
//
// Construction and `resize` allocate (not for the audio thread); `push`, reads
// and `fill` never allocate, lock or throw.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel::dsp
{

// Extent 0: the size is chosen at run time with `resize`.
template <typename T, std::size_t Extent = 0>
class DelayLine
{
  static_assert(Extent == 0, "delay lines are sized at run time");

public:
  DelayLine() = default;
  explicit DelayLine(std::size_t size) { resize(size); }

  std::size_t size() const { return mSize; }
  std::size_t writePosition() const { return mWritePosition; }
  const T* data() const { return mBuffer.data(); }
  T* data() { return mBuffer.data(); }

  // Stores `value` as the newest element. The line must not be empty.
  void push(const T& value)
  {
    mWritePosition = (mWritePosition == 0 ? mSize : mWritePosition) - 1;
    mBuffer[mWritePosition] = value;
  }

  // The value pushed `age` pushes before the newest (0: the newest); age < size.
  const T& operator[](std::size_t age) const
  {
    const std::size_t index = mWritePosition + age;
    return mBuffer[index < mSize ? index : index - mSize];
  }

  // Changes the size, keeping the newest values in age order (newest at index 0)
  // as far as they fit and zeroing the rest; the write position becomes 0.
  // Nothing happens when the size does not change. Allocates.
  void resize(std::size_t size)
  {
    if (size == mSize)
      return;
    std::vector<T> buffer(size, T{});
    const std::size_t kept = std::min(mSize, size);
    for (std::size_t age = 0; age < kept; ++age)
      buffer[age] = (*this)[age];
    mBuffer.swap(buffer);
    mSize = size;
    mWritePosition = 0;
  }

  // Sets every element to `value`, keeping size and write position.
  void fill(const T& value) { std::fill(mBuffer.begin(), mBuffer.end(), value); }

private:
  std::vector<T> mBuffer; // the default allocator aligns to 16 bytes
  std::size_t mSize = 0;
  std::size_t mWritePosition = 0;
};

} // namespace vantrel::dsp
