#pragma once

// Big-endian byte order of every number the framework writes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace flip::detail
{

template <class U>
U to_big_endian(U value)
{
  static_assert(std::is_unsigned_v<U>);
  if constexpr (std::endian::native == std::endian::big || sizeof(U) == 1)
    return value;
  else if constexpr (sizeof(U) == 2)
    return __builtin_bswap16(value);
  else if constexpr (sizeof(U) == 4)
    return __builtin_bswap32(value);
  else
    return __builtin_bswap64(value);
}

template <class U>
void store_big_endian(uint8_t* dst, U value)
{
  const U swapped = to_big_endian(value);
  std::memcpy(dst, &swapped, sizeof(U));
}

template <class U>
U load_big_endian(const uint8_t* src)
{
  U raw;
  std::memcpy(&raw, src, sizeof(U));
  return to_big_endian(raw);
}

} // namespace flip::detail
