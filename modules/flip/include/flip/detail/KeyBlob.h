#pragma once

// Key of a keyed container element: a byte string the caller chooses (a text,
// a number, raw bytes). Ordered as unsigned bytes, a proper prefix first.

#include <cstdint>
#include <string>
#include <vector>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class KeyBlob
{
public:
  KeyBlob() = default;
  // The text's bytes without the terminator.
  explicit KeyBlob(const char* text);
  explicit KeyBlob(const std::string& text);
  // The 8 bytes of the number, most significant first.
  explicit KeyBlob(uint64_t number);
  explicit KeyBlob(std::vector<uint8_t> data) : mData(std::move(data)) {}
  virtual ~KeyBlob() = default;
  KeyBlob(const KeyBlob&) = default;
  KeyBlob(KeyBlob&&) = default;
  KeyBlob& operator=(const KeyBlob&) = default;
  KeyBlob& operator=(KeyBlob&&) = default;

  const std::vector<uint8_t>& get() const { return mData; }

  bool operator<(const KeyBlob& other) const { return mData < other.mData; }
  bool operator==(const KeyBlob& other) const { return mData == other.mData; }
  bool operator!=(const KeyBlob& other) const { return !(*this == other); }

  void write(StreamBinOut& stream) const;
  void read(StreamBinIn& stream);

private:
  std::vector<uint8_t> mData;
};

} // namespace flip
