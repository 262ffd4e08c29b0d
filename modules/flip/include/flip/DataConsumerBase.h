#pragma once

// Byte sink with the framework's big-endian integer encodings. Texts are pushed
// as their bytes alone (no count, no terminator); each value is one `push`.

#include <cstddef>
#include <cstdint>
#include <string>

namespace flip
{

class DataConsumerBase
{
public:
  virtual ~DataConsumerBase() = default;

  virtual void push(const uint8_t* data, size_t size) = 0;

  DataConsumerBase& operator<<(bool value);
  DataConsumerBase& operator<<(char value);
  DataConsumerBase& operator<<(unsigned char value);
  DataConsumerBase& operator<<(int value);
  DataConsumerBase& operator<<(unsigned int value);
  DataConsumerBase& operator<<(long value);
  DataConsumerBase& operator<<(unsigned long value);
  DataConsumerBase& operator<<(long long value);
  DataConsumerBase& operator<<(unsigned long long value);
  // A NaN is refused and nothing is pushed.
  DataConsumerBase& operator<<(double value);
  DataConsumerBase& operator<<(const char* text);
  DataConsumerBase& operator<<(const std::string& text);

private:
  template <class U>
  void push_unsigned(U value);
};

} // namespace flip
