#include "flip/DataConsumerBase.h"

#include "detail/BigEndian.h"
#include "flip/detail/Fatal.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace flip
{

template <class U>
void DataConsumerBase::push_unsigned(U value)
{
  uint8_t bytes[sizeof(U)];
  detail::store_big_endian(bytes, value);
  push(bytes, sizeof(U));
}

DataConsumerBase& DataConsumerBase::operator<<(bool value)
{
  push_unsigned(static_cast<uint8_t>(value ? 1 : 0));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(char value)
{
  push_unsigned(static_cast<uint8_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(unsigned char value)
{
  push_unsigned(static_cast<uint8_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(int value)
{
  push_unsigned(static_cast<uint32_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(unsigned int value)
{
  push_unsigned(static_cast<uint32_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(long value)
{
  push_unsigned(static_cast<uint64_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(unsigned long value)
{
  push_unsigned(static_cast<uint64_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(long long value)
{
  push_unsigned(static_cast<uint64_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(unsigned long long value)
{
  push_unsigned(static_cast<uint64_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(double value)
{
  if (std::isnan(value))
    detail::refuse("DataConsumerBase &flip::DataConsumerBase::operator<<(double)");
  push_unsigned(std::bit_cast<uint64_t>(value));
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(const char* text)
{
  const size_t size = std::strlen(text);
  if (size > 0)
    push(reinterpret_cast<const uint8_t*>(text), size);
  return *this;
}

DataConsumerBase& DataConsumerBase::operator<<(const std::string& text)
{
  if (!text.empty())
    push(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return *this;
}

} // namespace flip
