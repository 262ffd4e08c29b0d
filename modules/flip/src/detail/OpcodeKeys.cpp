#include "flip/detail/OpcodeKeys.h"

#include "flip/detail/Fatal.h"

#include <bit>
#include <cstring>

namespace flip::detail
{

namespace
{
uint64_t bits_of(const std::vector<uint8_t>& bytes)
{
  if (bytes.empty())
    return 0;
  const uint8_t last = bytes.back();
  const uint64_t trailing = last == 0 ? 8 : static_cast<uint64_t>(std::countr_zero(last));
  return 8 * bytes.size() - trailing;
}
} // namespace

void OpcodeKeyRandom::write(StreamBinOut& stream) const
{
  for (const uint8_t byte : mBytes)
    stream << byte;
}

void OpcodeKeyRandom::read(StreamBinIn& stream)
{
  std::memcpy(mBytes.data(), stream.pull(mBytes.size()), mBytes.size());
}

OpcodeKeyFloat::OpcodeKeyFloat(const std::vector<uint8_t>& bytes) : mNbrBits(bits_of(bytes)), mBytes(bytes) {}

bool OpcodeKeyFloat::is_valid() const
{
  if (mBytes.size() != (mNbrBits + 7) / 8)
    return false;
  if (mBytes.empty())
    return mNbrBits == 0;
  if (mBytes.front() > 0x80 || (mBytes.front() == 0x80 && mBytes.size() != 1))
    return false;
  const unsigned spare = static_cast<unsigned>((8 - mNbrBits % 8) % 8);
  const uint8_t last = mBytes.back();
  return (last & ((1u << spare) - 1)) == 0 && (last & (1u << spare)) != 0;
}

void OpcodeKeyFloat::write(StreamBinOut& stream) const
{
  stream << mNbrBits << mBytes;
}

void OpcodeKeyFloat::read(StreamBinIn& stream)
{
  constexpr const char* kSignature = "void flip::KeyFloat::read(StreamBinIn &)";
  StreamBinIn::Rollback rollback(stream);
  OpcodeKeyFloat key;
  stream >> key.mNbrBits;
  if (key.mNbrBits > 0xFFFFFFFFu)
    refuse(kSignature);
  stream >> key.mBytes;
  if (!key.is_valid())
    refuse(kSignature);
  *this = std::move(key);
  rollback.commit();
}

} // namespace flip::detail
