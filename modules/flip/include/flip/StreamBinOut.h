#pragma once

// Writer of the framework's byte format: appends big-endian numbers, IEEE 754
// bit patterns and length-prefixed strings and byte vectors to a caller's
// vector. Never clears the vector. A NaN is refused and appends nothing.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace flip
{

class StreamBinOut
{
public:
  explicit StreamBinOut(std::vector<uint8_t>& data) : mData(data) {}
  virtual ~StreamBinOut() = default;

  std::vector<uint8_t>& data() { return mData; }

  StreamBinOut& operator<<(bool value);
  StreamBinOut& operator<<(char value);
  StreamBinOut& operator<<(signed char value);
  StreamBinOut& operator<<(unsigned char value);
  StreamBinOut& operator<<(short value);
  StreamBinOut& operator<<(unsigned short value);
  StreamBinOut& operator<<(int value);
  StreamBinOut& operator<<(unsigned int value);
  StreamBinOut& operator<<(long value);
  StreamBinOut& operator<<(unsigned long value);
  StreamBinOut& operator<<(long long value);
  StreamBinOut& operator<<(unsigned long long value);
  StreamBinOut& operator<<(float value);
  StreamBinOut& operator<<(double value);
  StreamBinOut& operator<<(const std::string& value);
  StreamBinOut& operator<<(const std::vector<uint8_t>& value);

  // Count, then each entry in ascending key order.
  template <class K, class V>
  StreamBinOut& operator<<(const std::map<K, V>& value)
  {
    *this << static_cast<uint64_t>(value.size());
    for (const auto& [key, mapped] : value)
      *this << key << mapped;
    return *this;
  }

  // Count, then each record's own form.
  template <class T>
  StreamBinOut& operator<<(const std::list<T>& value)
  {
    *this << static_cast<uint64_t>(value.size());
    for (const auto& element : value)
      element.write(*this);
    return *this;
  }

private:
  template <class U>
  void append(U value);
  void append_bytes(const uint8_t* bytes, size_t size);

  std::vector<uint8_t>& mData;
};

} // namespace flip
