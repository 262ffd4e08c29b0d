#pragma once

// Big-endian byte order of every number the framework writes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace flip::detail
{

template <class U>
void store_big_endian(uint8_t* dst, U value)
{
  static_assert(std::is_unsigned_v<U>);
  for (size_t i = 0; i < sizeof(U); ++i)
    dst[i] = static_cast<uint8_t>(value >> (8 * (sizeof(U) - 1 - i)));
}

template <class U>
U load_big_endian(const uint8_t* src)
{
  static_assert(std::is_unsigned_v<U>);
  U value = 0;
  for (size_t i = 0; i < sizeof(U); ++i)
    value = static_cast<U>((value << 8) | src[i]);
  return value;
}

} // namespace flip::detail
