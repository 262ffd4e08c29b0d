#pragma once

// A small fixed-width vector of lanes (two for the channels of a stereo
// signal, four for groups of voices or lines), processed with one set of
// operations. The compiler maps the lane loops onto SIMD registers.
//
// Per-lane decisions are masks and selects, never branches: a comparison gives
// a mask vector of unsigned 32-bit lanes (all ones where it holds, zero
// elsewhere) and `select` picks each lane from one of two vectors by it.
// Everything here is pure and safe on the audio thread.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vantrel::dsp
{

template <typename T, std::size_t N>
struct Vec
{
  std::array<T, N> values{};

  // Every lane holds `value`.
  static constexpr Vec broadcast(T value)
  {
    Vec v;
    v.values.fill(value);
    return v;
  }

  // Reads N adjacent values.
  static Vec load(const T* source)
  {
    Vec v;
    for (std::size_t i = 0; i < N; ++i)
      v.values[i] = source[i];
    return v;
  }

  // Writes the N lanes to adjacent places.
  void store(T* destination) const
  {
    for (std::size_t i = 0; i < N; ++i)
      destination[i] = values[i];
  }

  // Writes `value` into one lane only, through a select with that lane's mask.
  void loadAtIndex(T value, std::size_t lane);

  T operator[](std::size_t i) const { return values[i]; }
  T& operator[](std::size_t i) { return values[i]; }

  friend Vec operator+(Vec a, const Vec& b)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] += b.values[i];
    return a;
  }
  friend Vec operator-(Vec a, const Vec& b)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] -= b.values[i];
    return a;
  }
  friend Vec operator*(Vec a, const Vec& b)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] *= b.values[i];
    return a;
  }
  friend Vec operator/(Vec a, const Vec& b)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] /= b.values[i];
    return a;
  }
  friend Vec operator-(Vec a)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] = -a.values[i];
    return a;
  }
  friend Vec operator*(Vec a, T factor)
  {
    for (std::size_t i = 0; i < N; ++i)
      a.values[i] *= factor;
    return a;
  }
  friend Vec operator*(T factor, Vec a) { return a * factor; }

  friend bool operator==(const Vec&, const Vec&) = default;
};

// The mask vector of a comparison of N lanes.
template <std::size_t N>
using Mask = Vec<std::uint32_t, N>;

// Integer lanes: bitwise operations and shifts.
template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<T, N> operator&(Vec<T, N> a, const Vec<T, N>& b)
{
  for (std::size_t i = 0; i < N; ++i)
    a.values[i] &= b.values[i];
  return a;
}
template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<T, N> operator|(Vec<T, N> a, const Vec<T, N>& b)
{
  for (std::size_t i = 0; i < N; ++i)
    a.values[i] |= b.values[i];
  return a;
}
template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<T, N> operator^(Vec<T, N> a, const Vec<T, N>& b)
{
  for (std::size_t i = 0; i < N; ++i)
    a.values[i] ^= b.values[i];
  return a;
}
template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<T, N> operator~(Vec<T, N> a)
{
  for (std::size_t i = 0; i < N; ++i)
    a.values[i] = static_cast<T>(~a.values[i]);
  return a;
}
template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<T, N> operator<<(Vec<T, N> a, int bits)
{
  for (std::size_t i = 0; i < N; ++i)
    a.values[i] = static_cast<T>(static_cast<std::make_unsigned_t<T>>(a.values[i]) << bits);
  return a;
}
// Arithmetic for signed lanes, logical for unsigned ones.
template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<T, N> operator>>(Vec<T, N> a, int bits)
{
  for (std::size_t i = 0; i < N; ++i)
    a.values[i] = static_cast<T>(a.values[i] >> bits);
  return a;
}

// a * b + c in every lane, rounded once.
template <typename T, std::size_t N>
Vec<T, N> fma(const Vec<T, N>& a, const Vec<T, N>& b, const Vec<T, N>& c)
{
  Vec<T, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = std::fma(a.values[i], b.values[i], c.values[i]);
  return r;
}

template <typename T, std::size_t N>
Vec<T, N> min(const Vec<T, N>& a, const Vec<T, N>& b)
{
  Vec<T, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = b.values[i] < a.values[i] ? b.values[i] : a.values[i];
  return r;
}

template <typename T, std::size_t N>
Vec<T, N> max(const Vec<T, N>& a, const Vec<T, N>& b)
{
  Vec<T, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = a.values[i] < b.values[i] ? b.values[i] : a.values[i];
  return r;
}

template <typename T, std::size_t N>
Vec<T, N> abs(const Vec<T, N>& a)
{
  Vec<T, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = a.values[i] < T(0) ? -a.values[i] : a.values[i];
  return r;
}

namespace detail
{
template <typename T, std::size_t N, typename Compare>
Mask<N> compareLanes(const Vec<T, N>& a, const Vec<T, N>& b, Compare compare)
{
  static_assert(sizeof(T) == sizeof(std::uint32_t), "masks cover 32-bit lanes");
  Mask<N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = compare(a.values[i], b.values[i]) ? 0xFFFFFFFFu : 0u;
  return r;
}
} // namespace detail

template <typename T, std::size_t N>
Mask<N> compareLess(const Vec<T, N>& a, const Vec<T, N>& b)
{
  return detail::compareLanes(a, b, [](T x, T y) { return x < y; });
}
template <typename T, std::size_t N>
Mask<N> compareLessEqual(const Vec<T, N>& a, const Vec<T, N>& b)
{
  return detail::compareLanes(a, b, [](T x, T y) { return x <= y; });
}
template <typename T, std::size_t N>
Mask<N> compareGreater(const Vec<T, N>& a, const Vec<T, N>& b)
{
  return detail::compareLanes(a, b, [](T x, T y) { return x > y; });
}
template <typename T, std::size_t N>
Mask<N> compareGreaterEqual(const Vec<T, N>& a, const Vec<T, N>& b)
{
  return detail::compareLanes(a, b, [](T x, T y) { return x >= y; });
}
template <typename T, std::size_t N>
Mask<N> compareEqual(const Vec<T, N>& a, const Vec<T, N>& b)
{
  return detail::compareLanes(a, b, [](T x, T y) { return x == y; });
}

// The lanes reinterpreted as another type of the same size (float bits as integers and back).
template <typename U, typename T, std::size_t N>
Vec<U, N> bitCast(const Vec<T, N>& a)
{
  static_assert(sizeof(U) == sizeof(T));
  Vec<U, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = std::bit_cast<U>(a.values[i]);
  return r;
}

// Each lane from `ifSet` where the mask lane is all ones, from `ifClear` where it is zero.
template <typename T, std::size_t N>
Vec<T, N> select(const Mask<N>& mask, const Vec<T, N>& ifSet, const Vec<T, N>& ifClear)
{
  const auto a = bitCast<std::uint32_t>(ifSet);
  const auto b = bitCast<std::uint32_t>(ifClear);
  return bitCast<T>((a & mask) | (b & ~mask));
}

// Float lanes to signed 32-bit integers, truncated towards zero (the lanes must be in range).
template <std::size_t N>
Vec<std::int32_t, N> toInt32(const Vec<float, N>& a)
{
  Vec<std::int32_t, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = static_cast<std::int32_t>(a.values[i]);
  return r;
}

template <typename T, std::size_t N>
  requires std::is_integral_v<T>
Vec<float, N> toFloat(const Vec<T, N>& a)
{
  Vec<float, N> r;
  for (std::size_t i = 0; i < N; ++i)
    r.values[i] = static_cast<float>(a.values[i]);
  return r;
}

namespace detail
{
template <std::size_t N>
constexpr std::array<Mask<N>, N> makeLaneMasks()
{
  std::array<Mask<N>, N> masks{};
  for (std::size_t lane = 0; lane < N; ++lane)
    masks[lane].values[lane] = 0xFFFFFFFFu;
  return masks;
}
} // namespace detail

template <typename T, std::size_t N>
void Vec<T, N>::loadAtIndex(T value, std::size_t lane)
{
  static constexpr std::array<Mask<N>, N> sMask = detail::makeLaneMasks<N>();
  *this = select(sMask[lane], broadcast(value), *this);
}

} // namespace vantrel::dsp
