#pragma once

// The SHA-1 digest (FIPS 180-4), used only for the accept value of the
// WebSocket opening handshake. Bytes may be pushed in pieces of any size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flip
{

class Sha1
{
public:
  using Digest = std::array<uint8_t, 20>;

  Sha1() { reset(); }

  void reset();
  // Processes every complete 64-byte block; at most 63 bytes wait for more.
  void push(const uint8_t* data, size_t size);
  void push(const std::vector<uint8_t>& data) { push(data.data(), data.size()); }
  // Pads the message, returns its digest and starts over.
  Digest finalize();

private:
  void process_block(const uint8_t* block);

  std::array<uint32_t, 5> mState{};
  std::array<uint8_t, 64> mBuffer{};
  size_t mBuffered = 0;
  uint64_t mBits = 0;
};

} // namespace flip
