#pragma once

// The number that names a MIDI note within its clip. 0 means no id.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <cstdint>
#include <ostream>

namespace vantrel::flip_model
{

class Id
{
public:
  constexpr Id() = default;
  constexpr explicit Id(std::int32_t value) : mValue(value) {}

  constexpr std::int32_t value() const { return mValue; }
  constexpr bool isValid() const { return mValue != 0; }

  // A signed 32-bit big-endian integer.
  void write(flip::StreamBinOut& stream) const { stream << mValue; }
  void read(flip::StreamBinIn& stream) { stream >> mValue; }

  friend constexpr bool operator==(Id a, Id b) = default;
  friend std::ostream& operator<<(std::ostream& os, Id id) { return os << id.mValue; }

private:
  std::int32_t mValue = 0;
};

} // namespace vantrel::flip_model
