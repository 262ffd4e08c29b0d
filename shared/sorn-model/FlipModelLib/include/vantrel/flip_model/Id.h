#pragma once

// The number that names a MIDI note within its clip. 0 means no id.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace vantrel::flip_model
{

class Id
{
public:
  constexpr Id() = default;
  constexpr explicit Id(std::int32_t value) : mValue(value) {}

  constexpr std::int32_t value() const { return mValue; }
  constexpr bool isValid() const { return mValue != 0; }

  // `count` new ids that collide with none of `existingIds`: consecutive
  // values from one past the largest existing id (from 1 when there is none).
  // Ids given up earlier are not reused. Ids past the largest signed 32-bit
  // value would wrap to invalid ones: that throws std::overflow_error instead.
  static std::vector<Id> generateIds(const std::vector<Id>& existingIds, std::size_t count);

  // A signed 32-bit big-endian integer.
  void write(flip::StreamBinOut& stream) const { stream << mValue; }
  void read(flip::StreamBinIn& stream) { stream >> mValue; }

  friend constexpr bool operator==(Id a, Id b) = default;
  friend std::ostream& operator<<(std::ostream& os, Id id) { return os << id.mValue; }

private:
  std::int32_t mValue = 0;
};

// Hashes an id to its value, sign-extended.
struct IdHash
{
  std::size_t operator()(Id id) const { return static_cast<std::size_t>(static_cast<std::int64_t>(id.value())); }
};

} // namespace vantrel::flip_model
