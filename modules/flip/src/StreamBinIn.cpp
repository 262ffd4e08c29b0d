#include "flip/StreamBinIn.h"

#include "detail/BigEndian.h"
#include "flip/detail/Fatal.h"

#include <bit>
#include <cmath>

namespace flip
{

namespace
{
constexpr const char* kUint8 = "StreamBinIn &flip::StreamBinIn::operator>>(uint8_t &)";
constexpr const char* kUint16 = "StreamBinIn &flip::StreamBinIn::operator>>(uint16_t &)";
constexpr const char* kUint32 = "StreamBinIn &flip::StreamBinIn::operator>>(uint32_t &)";
constexpr const char* kUint64 = "StreamBinIn &flip::StreamBinIn::operator>>(uint64_t &)";

// Strings and byte vectors longer than this are refused whatever remains.
constexpr uint64_t kMaxSizedLength = uint64_t(1) << 32;
} // namespace

template <class U>
U StreamBinIn::read_unsigned(const char* signature)
{
  // Compares the width with what is left, so no sum can overflow.
  if (sizeof(U) > mSize - mPosition)
    detail::refuse(signature);
  const U value = detail::load_big_endian<U>(mData + mPosition);
  mPosition += sizeof(U);
  return value;
}

template <class Bytes>
void StreamBinIn::read_sized(Bytes& value, const char* signature)
{
  Rollback rollback(*this);
  const uint64_t size = read_unsigned<uint64_t>(kUint64);
  if (size >= kMaxSizedLength || size > mSize - mPosition)
    detail::refuse(signature);
  value.assign(mData + mPosition, mData + mPosition + size);
  mPosition += size;
  rollback.commit();
}

StreamBinIn& StreamBinIn::operator>>(bool& value)
{
  const uint8_t byte = read_unsigned<uint8_t>(kUint8);
  if (byte > 1)
  {
    --mPosition;
    detail::refuse("StreamBinIn &flip::StreamBinIn::operator>>(bool &)");
  }
  value = byte == 1;
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(char& value)
{
  value = static_cast<char>(read_unsigned<uint8_t>(kUint8));
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(signed char& value)
{
  value = static_cast<signed char>(read_unsigned<uint8_t>(kUint8));
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(unsigned char& value)
{
  value = read_unsigned<uint8_t>(kUint8);
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(short& value)
{
  value = static_cast<short>(read_unsigned<uint16_t>(kUint16));
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(unsigned short& value)
{
  value = read_unsigned<uint16_t>(kUint16);
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(int& value)
{
  value = static_cast<int>(read_unsigned<uint32_t>(kUint32));
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(unsigned int& value)
{
  value = read_unsigned<uint32_t>(kUint32);
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(long& value)
{
  value = static_cast<long>(read_unsigned<uint64_t>(kUint64));
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(unsigned long& value)
{
  value = read_unsigned<uint64_t>(kUint64);
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(long long& value)
{
  value = static_cast<long long>(read_unsigned<uint64_t>(kUint64));
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(unsigned long long& value)
{
  value = read_unsigned<uint64_t>(kUint64);
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(float& value)
{
  const float read = std::bit_cast<float>(read_unsigned<uint32_t>(kUint32));
  if (std::isnan(read))
  {
    mPosition -= sizeof(uint32_t);
    detail::refuse("StreamBinIn &flip::StreamBinIn::operator>>(float &)");
  }
  value = read;
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(double& value)
{
  const double read = std::bit_cast<double>(read_unsigned<uint64_t>(kUint64));
  if (std::isnan(read))
  {
    mPosition -= sizeof(uint64_t);
    detail::refuse("StreamBinIn &flip::StreamBinIn::operator>>(double &)");
  }
  value = read;
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(std::string& value)
{
  std::string read;
  read_sized(read, "StreamBinIn &flip::StreamBinIn::operator>>(std::string &)");
  value = std::move(read);
  return *this;
}

StreamBinIn& StreamBinIn::operator>>(std::vector<uint8_t>& value)
{
  std::vector<uint8_t> read;
  read_sized(read, "StreamBinIn &flip::StreamBinIn::operator>>(std::vector<uint8_t> &)");
  value = std::move(read);
  return *this;
}

const uint8_t* StreamBinIn::pull(size_t size)
{
  if (size > mSize - mPosition)
    detail::refuse("const uint8_t *flip::StreamBinIn::pull(size_t)");
  const uint8_t* bytes = mData + mPosition;
  mPosition += size;
  return bytes;
}

} // namespace flip
