#pragma once

// Position key of an ordered container: the binary fraction b1.b2b3...bn,
// stored most significant bit first. Canonical keys end with a 1 bit and lie
// between `zero` (no bits) and `one` (the byte 0x80); every element key lies
// strictly between those two. Keys order as unsigned byte strings, a proper
// prefix first, which on canonical keys is the numeric order, so a new key
// made between two neighbours never renumbers the others.

#include <cstdint>
#include <vector>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class KeyFloat
{
public:
  static const KeyFloat zero;
  static const KeyFloat one;

  KeyFloat() = default;
  // The number of bits is the position of the last 1 bit.
  explicit KeyFloat(const std::vector<uint8_t>& data);
  virtual ~KeyFloat() = default;
  KeyFloat(const KeyFloat&) = default;
  KeyFloat(KeyFloat&&) = default;
  KeyFloat& operator=(const KeyFloat&) = default;
  KeyFloat& operator=(KeyFloat&&) = default;

  static KeyFloat make_one();

  std::vector<uint8_t> get() const { return mData; }

  bool operator<(const KeyFloat& other) const;
  bool operator==(const KeyFloat& other) const { return mData == other.mData; }
  bool operator!=(const KeyFloat& other) const { return !(*this == other); }

  void update_nbr_bits();
  bool is_valid() const;
  // Whether an element may stand under this key: canonical and strictly
  // between `zero` and `one`, so that a new key fits on either side of it.
  bool is_element_key() const;

  // A key strictly between `left` and `right` (left < right, fatal otherwise):
  // their shared bytes, one byte between them and six random bytes.
  static KeyFloat generate(KeyFloat left, const KeyFloat& right);
  // The same key for the same neighbours on every run and every copy.
  static KeyFloat generate_deterministic(KeyFloat left, const KeyFloat& right);

  void write(StreamBinOut& stream) const;
  // Refuses a key that is not canonical; the key and the stream then stay as they were.
  void read(StreamBinIn& stream);

private:
  static uint64_t nbr_bits_of(const std::vector<uint8_t>& data);
  static bool is_canonical(uint64_t nbr_bits, const std::vector<uint8_t>& data);

  uint64_t mNbrBits = 0;
  std::vector<uint8_t> mData;
};

} // namespace flip
