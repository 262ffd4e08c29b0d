#include "detail/Sha1.h"

#include "detail/BigEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace flip
{

namespace
{
constexpr size_t kBlockSize = 64;
constexpr size_t kLengthOffset = kBlockSize - sizeof(uint64_t);
} // namespace

void Sha1::reset()
{
  mState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  mBuffered = 0;
  mBits = 0;
}

void Sha1::push(const uint8_t* data, size_t size)
{
  if (size == 0)
    return;
  mBits += static_cast<uint64_t>(size) * 8;
  if (mBuffered != 0)
  {
    const size_t taken = std::min(size, kBlockSize - mBuffered);
    std::memcpy(mBuffer.data() + mBuffered, data, taken);
    mBuffered += taken;
    data += taken;
    size -= taken;
    if (mBuffered < kBlockSize)
      return;
    process_block(mBuffer.data());
    mBuffered = 0;
  }
  for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize)
    process_block(data);
  std::memcpy(mBuffer.data(), data, size);
  mBuffered = size;
}

Sha1::Digest Sha1::finalize()
{
  const uint64_t bits = mBits;
  mBuffer[mBuffered++] = 0x80;
  if (mBuffered > kLengthOffset)
  {
    std::memset(mBuffer.data() + mBuffered, 0, kBlockSize - mBuffered);
    process_block(mBuffer.data());
    mBuffered = 0;
  }
  std::memset(mBuffer.data() + mBuffered, 0, kLengthOffset - mBuffered);
  detail::store_big_endian(mBuffer.data() + kLengthOffset, bits);
  process_block(mBuffer.data());

  Digest digest;
  for (size_t i = 0; i < mState.size(); ++i)
    detail::store_big_endian(digest.data() + 4 * i, mState[i]);
  reset();
  return digest;
}

void Sha1::process_block(const uint8_t* block)
{
  // The message schedule kept as a ring of 16 words.
  uint32_t w[16];
  for (size_t i = 0; i < 16; ++i)
    w[i] = detail::load_big_endian<uint32_t>(block + 4 * i);

  uint32_t a = mState[0];
  uint32_t b = mState[1];
  uint32_t c = mState[2];
  uint32_t d = mState[3];
  uint32_t e = mState[4];
  // Rounds in four runs of 20, each with its own mixing function, so the
  // compiler sees no branch inside a run.
  const auto rounds = [&](size_t first, uint32_t k, auto mix)
  {
    for (size_t t = first; t < first + 20; ++t)
    {
      if (t >= 16)
        w[t & 15] = std::rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
      const uint32_t next = std::rotl(a, 5) + mix(b, c, d) + e + k + w[t & 15];
      e = d;
      d = c;
      c = std::rotl(b, 30);
      b = a;
      a = next;
    }
  };
  rounds(0, 0x5A827999, [](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); });
  rounds(20, 0x6ED9EBA1, [](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; });
  rounds(40, 0x8F1BBCDC, [](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (x & z) | (y & z); });
  rounds(60, 0xCA62C1D6, [](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; });

  mState[0] += a;
  mState[1] += b;
  mState[2] += c;
  mState[3] += d;
  mState[4] += e;
}

} // namespace flip
