#include "flip/detail/KeyRandom.h"

#include "detail/RandomDevice.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <cstring>

namespace flip
{

KeyRandom::KeyRandom()
{
  RandomDevice::use().get(mData);
}

void KeyRandom::write(StreamBinOut& stream) const
{
  for (const uint8_t byte : mData)
    stream << byte;
}

void KeyRandom::read(StreamBinIn& stream)
{
  // `pull` checks that all 20 bytes are there before any is taken.
  std::memcpy(mData.data(), stream.pull(kSize), kSize);
}

} // namespace flip
