#include "flip/DataProviderBase.h"

#include "detail/BigEndian.h"
#include "flip/detail/Fatal.h"

#include <bit>
#include <cmath>

namespace flip
{

template <class U>
U DataProviderBase::pull_unsigned()
{
  return detail::load_big_endian<U>(pull(sizeof(U)));
}

DataProviderBase& DataProviderBase::operator>>(bool& value)
{
  const uint8_t byte = pull_unsigned<uint8_t>();
  if (byte > 1)
  {
    seek_relative(-1);
    detail::refuse("DataProviderBase &flip::DataProviderBase::operator>>(bool &)");
  }
  value = byte == 1;
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(unsigned char& value)
{
  value = pull_unsigned<uint8_t>();
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(char& value)
{
  value = static_cast<char>(pull_unsigned<uint8_t>());
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(int& value)
{
  value = static_cast<int>(pull_unsigned<uint32_t>());
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(unsigned int& value)
{
  value = pull_unsigned<uint32_t>();
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(long& value)
{
  value = static_cast<long>(pull_unsigned<uint64_t>());
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(unsigned long& value)
{
  value = pull_unsigned<uint64_t>();
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(long long& value)
{
  value = static_cast<long long>(pull_unsigned<uint64_t>());
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(unsigned long long& value)
{
  value = pull_unsigned<uint64_t>();
  return *this;
}

DataProviderBase& DataProviderBase::operator>>(double& value)
{
  const double read = std::bit_cast<double>(pull_unsigned<uint64_t>());
  if (std::isnan(read))
  {
    seek_relative(-static_cast<ptrdiff_t>(sizeof(uint64_t)));
    detail::refuse("DataProviderBase &flip::DataProviderBase::operator>>(double &)");
  }
  value = read;
  return *this;
}

std::string DataProviderBase::read_string(size_t size)
{
  const uint8_t* bytes = pull(size);
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

} // namespace flip
