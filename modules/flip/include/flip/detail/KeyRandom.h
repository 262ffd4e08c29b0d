#pragma once

// Key of an unordered container element: 20 random bytes, so that keys made
// independently on different copies of a document do not collide.

#include <array>
#include <cstddef>
#include <cstdint>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class KeyRandom
{
public:
  static constexpr size_t kSize = 20;
  using Bytes = std::array<uint8_t, kSize>;

  // Fresh bytes from the process's random device.
  KeyRandom();
  explicit KeyRandom(const Bytes& data) : mData(data) {}
  virtual ~KeyRandom() = default;
  KeyRandom(const KeyRandom&) = default;
  KeyRandom(KeyRandom&&) = default;
  KeyRandom& operator=(const KeyRandom&) = default;
  KeyRandom& operator=(KeyRandom&&) = default;

  const Bytes& get() const { return mData; }

  bool operator<(const KeyRandom& other) const { return mData < other.mData; }
  bool operator==(const KeyRandom& other) const { return mData == other.mData; }
  bool operator!=(const KeyRandom& other) const { return !(*this == other); }

  void write(StreamBinOut& stream) const;
  void read(StreamBinIn& stream);

private:
  Bytes mData;
};

} // namespace flip
