#include "flip/detail/KeyFloat.h"

#include "detail/RandomDevice.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <bit>

namespace flip
{

namespace
{
// Random bytes a generated key carries once it is above its left neighbour.
constexpr int kRandomBytes = 6;

// Longest key the stream form accepts.
constexpr uint64_t kMaxNbrBits = 0xFFFFFFFFULL;

// The index of the highest bit in which `low` and `high` differ.
int highest_difference(uint8_t low, uint8_t high)
{
  return std::bit_width(static_cast<unsigned>(low ^ high)) - 1;
}

// Both generators start from `left`'s bytes padded to the longer key and walk
// the positions where the keys differ; `at_difference` is told whether the
// position is the first one.
template <class AtDifference>
std::vector<uint8_t> walk_differences(const std::vector<uint8_t>& left, const std::vector<uint8_t>& right,
                                      AtDifference&& at_difference)
{
  const size_t size = std::max(left.size(), right.size());
  std::vector<uint8_t> result(left);
  result.resize(size, 0);
  bool first = true;
  for (size_t j = 0; j < size; ++j)
  {
    const uint8_t h = j < left.size() ? left[j] : 0;
    const uint8_t l = j < right.size() ? right[j] : 0;
    if (h == l)
      continue;
    if (!at_difference(result[j], h, l, first))
      break;
    first = false;
  }
  return result;
}
} // namespace

const KeyFloat KeyFloat::zero;
const KeyFloat KeyFloat::one(std::vector<uint8_t>{0x80});

KeyFloat::KeyFloat(const std::vector<uint8_t>& data) : mNbrBits(nbr_bits_of(data)), mData(data) {}

KeyFloat KeyFloat::make_one()
{
  return KeyFloat(std::vector<uint8_t>{0x80});
}

bool KeyFloat::operator<(const KeyFloat& other) const
{
  return std::lexicographical_compare(mData.begin(), mData.end(), other.mData.begin(), other.mData.end());
}

uint64_t KeyFloat::nbr_bits_of(const std::vector<uint8_t>& data)
{
  if (data.empty())
    return 0;
  const uint8_t last = data.back();
  const unsigned trailing = last == 0 ? 8 : static_cast<unsigned>(std::countr_zero(last));
  return 8 * static_cast<uint64_t>(data.size()) - trailing;
}

void KeyFloat::update_nbr_bits()
{
  mNbrBits = nbr_bits_of(mData);
}

bool KeyFloat::is_canonical(uint64_t nbr_bits, const std::vector<uint8_t>& data)
{
  if (data.size() != (nbr_bits + 7) / 8)
    return false;
  if (data.empty())
    return nbr_bits == 0;
  if (data.front() > 0x80 || (data.front() == 0x80 && data.size() != 1))
    return false;
  const unsigned beyond = static_cast<unsigned>((8 - nbr_bits % 8) % 8);
  const unsigned last_bit = 1u << beyond;
  return (data.back() & (last_bit - 1)) == 0 && (data.back() & last_bit) != 0;
}

bool KeyFloat::is_valid() const
{
  return is_canonical(mNbrBits, mData);
}

KeyFloat KeyFloat::generate(KeyFloat left, const KeyFloat& right)
{
  if (!(left < right))
    FLIP_FATAL;
  RandomDevice& random = RandomDevice::use();
  bool above = false;
  int drawn = 0;
  KeyFloat key;
  key.mData = walk_differences(left.mData, right.mData,
                               [&](uint8_t& byte, uint8_t h, uint8_t l, bool first)
                               {
                                 if (first)
                                 {
                                   // Bits below the first difference may rise; the
                                   // differing bit stays 0, so the byte stays below `l`.
                                   const uint8_t below = static_cast<uint8_t>((1u << highest_difference(h, l)) - 1);
                                   byte = static_cast<uint8_t>(h | (random.get() & below));
                                   above = byte != h;
                                   return true;
                                 }
                                 if (above)
                                 {
                                   byte = random.get();
                                   return ++drawn < kRandomBytes;
                                 }
                                 byte = static_cast<uint8_t>(h | random.get());
                                 above = byte != h;
                                 return true;
                               });
  for (; drawn < kRandomBytes; ++drawn)
    key.mData.push_back(random.get());
  while (key.mData.back() == 0)
    key.mData.push_back(random.get());
  key.update_nbr_bits();
  return key;
}

KeyFloat KeyFloat::generate_deterministic(KeyFloat left, const KeyFloat& right)
{
  if (!(left < right))
    FLIP_FATAL;
  KeyFloat key;
  key.mData = walk_differences(left.mData, right.mData,
                               [](uint8_t& byte, uint8_t h, uint8_t l, bool first)
                               {
                                 byte = first ? static_cast<uint8_t>(h | ((1u << highest_difference(h, l)) - 1)) : 0xFF;
                                 return true;
                               });
  key.mData.push_back(0x80);
  key.mNbrBits = 8 * static_cast<uint64_t>(key.mData.size()) - 7;
  return key;
}

void KeyFloat::write(StreamBinOut& stream) const
{
  stream << mNbrBits << mData;
}

void KeyFloat::read(StreamBinIn& stream)
{
  constexpr const char* kSignature = "void flip::KeyFloat::read(StreamBinIn &)";
  StreamBinIn::Rollback rollback(stream);
  uint64_t nbr_bits = 0;
  stream >> nbr_bits;
  if (nbr_bits > kMaxNbrBits)
    detail::refuse(kSignature);
  std::vector<uint8_t> data;
  stream >> data;
  if (!is_canonical(nbr_bits, data))
    detail::refuse(kSignature);
  mNbrBits = nbr_bits;
  mData = std::move(data);
  rollback.commit();
}

} // namespace flip
