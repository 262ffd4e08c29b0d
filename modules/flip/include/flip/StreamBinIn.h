#pragma once

// Reader of the framework's byte format over bytes it does not own (they must
// outlive the stream). Every read checks what is left before it touches a
// byte; a read that fails throws std::runtime_error naming the refusing
// operation and leaves the position and the destination as they were.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace flip
{

class StreamBinIn
{
public:
  explicit StreamBinIn(const std::vector<uint8_t>& data) : StreamBinIn(data.data(), data.size()) {}
  StreamBinIn(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  virtual ~StreamBinIn() = default;

  StreamBinIn& operator>>(bool& value);
  StreamBinIn& operator>>(char& value);
  StreamBinIn& operator>>(signed char& value);
  StreamBinIn& operator>>(unsigned char& value);
  StreamBinIn& operator>>(short& value);
  StreamBinIn& operator>>(unsigned short& value);
  StreamBinIn& operator>>(int& value);
  StreamBinIn& operator>>(unsigned int& value);
  StreamBinIn& operator>>(long& value);
  StreamBinIn& operator>>(unsigned long& value);
  StreamBinIn& operator>>(long long& value);
  StreamBinIn& operator>>(unsigned long long& value);
  StreamBinIn& operator>>(float& value);
  StreamBinIn& operator>>(double& value);
  StreamBinIn& operator>>(std::string& value);
  StreamBinIn& operator>>(std::vector<uint8_t>& value);

  // Count, then pairs; the first value read for a key wins and entries
  // already in the map stay. The map is only touched once every pair is read.
  template <class K, class V>
  StreamBinIn& operator>>(std::map<K, V>& value)
  {
    Rollback rollback(*this);
    uint64_t count = 0;
    *this >> count;
    std::vector<std::pair<K, V>> pairs;
    for (uint64_t i = 0; i < count; ++i)
    {
      std::pair<K, V> pair;
      *this >> pair.first >> pair.second;
      pairs.push_back(std::move(pair));
    }
    for (auto& pair : pairs)
      value.insert(std::move(pair));
    rollback.commit();
    return *this;
  }

  // Count, then each record read with its `read` and appended at the back.
  template <class T>
  StreamBinIn& operator>>(std::list<T>& value)
  {
    Rollback rollback(*this);
    uint64_t count = 0;
    *this >> count;
    std::list<T> records;
    for (uint64_t i = 0; i < count; ++i)
    {
      records.emplace_back();
      records.back().read(*this);
    }
    value.splice(value.end(), records);
    rollback.commit();
    return *this;
  }

  // The next `size` bytes in place; the position advances by `size`.
  const uint8_t* pull(size_t size);

  bool is_eos() const { return mPosition == mSize; }
  size_t tell() const { return mPosition; }
  size_t remaining() const { return mSize - mPosition; }

  // Puts the position back where it was when made unless `commit` ran, so a
  // composite read that fails halfway leaves the stream as it found it.
  class Rollback
  {
  public:
    explicit Rollback(StreamBinIn& stream) : mStream(stream), mPosition(stream.mPosition) {}
    ~Rollback()
    {
      if (!mCommitted)
        mStream.mPosition = mPosition;
    }
    Rollback(const Rollback&) = delete;
    Rollback& operator=(const Rollback&) = delete;
    void commit() { mCommitted = true; }

  private:
    StreamBinIn& mStream;
    size_t mPosition;
    bool mCommitted = false;
  };

private:
  template <class U>
  U read_unsigned(const char* signature);
  template <class Bytes>
  void read_sized(Bytes& value, const char* signature);

  const uint8_t* mData;
  size_t mSize;
  size_t mPosition = 0;
};

} // namespace flip
