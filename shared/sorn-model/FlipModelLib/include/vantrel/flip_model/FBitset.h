#pragma once

// A set of N flags kept as a document blob of N/8 bytes: flag i is bit i mod 8
// (bit 0 the least significant) of byte i div 8. The decoded set is cached
// until the bytes change. Bytes of another length (from a peer or a stored
// document) read as the empty set; the owner's validation refuses them.

#include "flip/Blob.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantrel::flip_model
{

template <std::size_t N>
inline constexpr std::size_t blobSize = N / 8;

namespace detail
{

template <std::size_t N>
std::vector<std::uint8_t> makeValue(const std::bitset<N>& value)
{
  static_assert(N % 8 == 0, "a whole number of bytes");
  std::vector<std::uint8_t> bytes(blobSize<N>, 0);
  for (std::size_t i = 0; i < N; ++i)
    if (value[i])
      bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (1u << (i % 8)));
  return bytes;
}

template <std::size_t N>
std::bitset<N> makeBitset(const std::vector<std::uint8_t>& bytes)
{
  std::bitset<N> value;
  if (bytes.size() != blobSize<N>)
    return value;
  for (std::size_t i = 0; i < N; ++i)
    value[i] = ((bytes[i / 8] >> (i % 8)) & 1u) != 0;
  return value;
}

} // namespace detail

template <std::size_t N>
class FBitset : public flip::Blob
{
public:
  FBitset() = default;
  FBitset(const FBitset& other) : flip::Blob(other) {}
  FBitset(FBitset&& other) : flip::Blob(std::move(other)) {}

  FBitset& operator=(const FBitset& other)
  {
    flip::Blob::operator=(other);
    mValueStale = true;
    return *this;
  }

  FBitset& operator=(FBitset&& other)
  {
    flip::Blob::operator=(std::move(other));
    mValueStale = true;
    return *this;
  }

  FBitset& operator=(const std::bitset<N>& value)
  {
    impl_internal_set(detail::makeValue(value));
    return *this;
  }

  const std::bitset<N>& value() const
  {
    const std::vector<std::uint8_t>& bytes = flip::Blob::value();
    if (mValueStale)
    {
      mValue = detail::makeBitset<N>(bytes);
      mValueStale = false;
    }
    return mValue;
  }

  // Whether the stored bytes have the size of a set of N flags.
  bool hasValidSize() const { return bytes().size() == blobSize<N>; }

  void impl_internal_set(const std::vector<std::uint8_t>& value) override
  {
    if (value == bytes())
      return;
    flip::Blob::impl_internal_set(value);
    mValueStale = true;
  }

  void revert() override
  {
    flip::Blob::revert();
    mValueStale = true;
  }

  void impl_reset() override
  {
    flip::Blob::impl_reset();
    mValueStale = true;
  }

  void impl_synchronize() override
  {
    flip::Blob::impl_synchronize();
    mValueStale = true;
  }

  void impl_move_assign(flip::Type&& other) override
  {
    flip::Blob::impl_move_assign(std::move(other));
    mValueStale = true;
  }

private:
  mutable bool mValueStale = true;
  mutable std::bitset<N> mValue;
};

} // namespace vantrel::flip_model
