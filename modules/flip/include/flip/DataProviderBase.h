#pragma once

// Byte source with the framework's big-endian integer encodings. The end of the
// data is detected by `pull`; a read that fails leaves the position where it was.

#include <cstddef>
#include <cstdint>
#include <string>

namespace flip
{

class DataProviderBase
{
public:
  virtual ~DataProviderBase() = default;

  // Pointer to the next `size` bytes; the position advances by `size`.
  virtual const uint8_t* pull(size_t size) = 0;
  virtual size_t tell() = 0;
  virtual void seek_start(size_t position) = 0;
  virtual void seek_relative(ptrdiff_t offset) = 0;

  DataProviderBase& operator>>(bool& value);
  DataProviderBase& operator>>(unsigned char& value);
  DataProviderBase& operator>>(char& value);
  DataProviderBase& operator>>(int& value);
  DataProviderBase& operator>>(unsigned int& value);
  DataProviderBase& operator>>(long& value);
  DataProviderBase& operator>>(unsigned long& value);
  DataProviderBase& operator>>(long long& value);
  DataProviderBase& operator>>(unsigned long long& value);
  // A NaN is refused.
  DataProviderBase& operator>>(double& value);

  std::string read_string(size_t size);

private:
  template <class U>
  U pull_unsigned();
};

} // namespace flip
