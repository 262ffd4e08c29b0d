#include "flip/StreamBinOut.h"

#include "detail/BigEndian.h"
#include "flip/detail/Fatal.h"

#include <bit>
#include <cmath>

namespace flip
{

template <class U>
void StreamBinOut::append(U value)
{
  const size_t size = mData.size();
  mData.resize(size + sizeof(U));
  detail::store_big_endian(mData.data() + size, value);
}

void StreamBinOut::append_bytes(const uint8_t* bytes, size_t size)
{
  mData.insert(mData.end(), bytes, bytes + size);
}

StreamBinOut& StreamBinOut::operator<<(bool value)
{
  append(static_cast<uint8_t>(value ? 1 : 0));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(char value)
{
  append(static_cast<uint8_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(signed char value)
{
  append(static_cast<uint8_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(unsigned char value)
{
  append(static_cast<uint8_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(short value)
{
  append(static_cast<uint16_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(unsigned short value)
{
  append(static_cast<uint16_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(int value)
{
  append(static_cast<uint32_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(unsigned int value)
{
  append(static_cast<uint32_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(long value)
{
  append(static_cast<uint64_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(unsigned long value)
{
  append(static_cast<uint64_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(long long value)
{
  append(static_cast<uint64_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(unsigned long long value)
{
  append(static_cast<uint64_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(float value)
{
  if (std::isnan(value))
    detail::refuse("StreamBinOut &flip::StreamBinOut::operator<<(float)");
  append(std::bit_cast<uint32_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(double value)
{
  if (std::isnan(value))
    detail::refuse("StreamBinOut &flip::StreamBinOut::operator<<(double)");
  append(std::bit_cast<uint64_t>(value));
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(const std::string& value)
{
  append(static_cast<uint64_t>(value.size()));
  append_bytes(reinterpret_cast<const uint8_t*>(value.data()), value.size());
  return *this;
}

StreamBinOut& StreamBinOut::operator<<(const std::vector<uint8_t>& value)
{
  append(static_cast<uint64_t>(value.size()));
  append_bytes(value.data(), value.size());
  return *this;
}

} // namespace flip
