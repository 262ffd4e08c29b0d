#include "flip/detail/KeyBlob.h"

#include "detail/BigEndian.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <algorithm>
#include <cstring>

namespace flip
{

KeyBlob::KeyBlob(const char* text) : mData(text, text + std::strlen(text)) {}

KeyBlob::KeyBlob(const std::string& text) : mData(text.begin(), text.end()) {}

KeyBlob::KeyBlob(uint64_t number) : mData(sizeof(number))
{
  detail::store_big_endian(mData.data(), number);
}

bool KeyBlob::operator<(const KeyBlob& other) const
{
  return std::lexicographical_compare(mData.begin(), mData.end(), other.mData.begin(), other.mData.end());
}

void KeyBlob::write(StreamBinOut& stream) const
{
  stream << mData;
}

void KeyBlob::read(StreamBinIn& stream)
{
  stream >> mData;
}

} // namespace flip
