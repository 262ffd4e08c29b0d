#pragma once

// Exact division of an unsigned 128-bit dividend by an unsigned 64-bit divisor
// that stays fixed for many divisions, by a precomputed reciprocal (the 2-by-1
// division of Möller and Granlund, 2011), so that no 128-bit division runs per call.
//
// The divisor is normalized (shifted left until its top bit is set). Callers that
// multiply first shift their multiplier left by the same amount: the product is
// then already scaled, the quotient is exact and the remainder comes out scaled
// by 2^shift, which keeps comparisons between such remainders valid.

#include "vantrel/debugging/Assert.h"

#include <bit>
#include <cstdint>

namespace vantrel::time::detail
{

__extension__ typedef unsigned __int128 uint128;

struct QuotientAndRemainder
{
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;

  friend constexpr bool operator==(const QuotientAndRemainder&, const QuotientAndRemainder&) = default;
};

class FastDivide
{
public:
  // A divider holding zeros; it must be prepared before dividing.
  constexpr FastDivide() = default;

  // Prepares the division by `divisor`, which must not be 0.
  explicit FastDivide(std::uint64_t divisor)
      : mShift(divisor == 0 ? 0 : std::countl_zero(divisor)), mNormalizedDivisor(divisor << mShift)
  {
    const std::uint64_t normalizedDivisor = mNormalizedDivisor;
    VANTREL_ASSERT(normalizedDivisor >= 1ull << 63);
    // floor((2^128 - 1) / D) - 2^64, which fits in 64 bits because D >= 2^63.
    const uint128 allOnesMinusDivisorHigh = (uint128(~normalizedDivisor) << 64) | ~std::uint64_t(0);
    mReciprocal = static_cast<std::uint64_t>(allOnesMinusDivisorHigh / normalizedDivisor);
  }

  constexpr int shift() const { return mShift; }
  constexpr std::uint64_t normalizedDivisor() const { return mNormalizedDivisor; }
  constexpr std::uint64_t reciprocal() const { return mReciprocal; }

  // Divides (high, low), already scaled by 2^shift, by the normalized divisor;
  // high must be less than it. The remainder is scaled by 2^shift.
  constexpr QuotientAndRemainder divideScaled(std::uint64_t high, std::uint64_t low) const
  {
    const uint128 q = uint128(mReciprocal) * high + ((uint128(high) << 64) | low);
    std::uint64_t q1 = static_cast<std::uint64_t>(q >> 64) + 1;
    const std::uint64_t q0 = static_cast<std::uint64_t>(q);
    std::uint64_t r = low - q1 * mNormalizedDivisor;
    if (r > q0)
    {
      q1 -= 1;
      r += mNormalizedDivisor;
    }
    if (r >= mNormalizedDivisor)
    {
      q1 += 1;
      r -= mNormalizedDivisor;
    }
    return {q1, r};
  }

  // Divides a plain dividend whose quotient fits in 64 bits; the remainder is plain too.
  constexpr QuotientAndRemainder divide(uint128 dividend) const
  {
    const uint128 scaled = dividend << mShift;
    const auto result = divideScaled(static_cast<std::uint64_t>(scaled >> 64), static_cast<std::uint64_t>(scaled));
    return {result.quotient, result.remainder >> mShift};
  }

  friend constexpr bool operator==(const FastDivide&, const FastDivide&) = default;

private:
  int mShift = 0;
  std::uint64_t mNormalizedDivisor = 0;
  std::uint64_t mReciprocal = 0;
};

} // namespace vantrel::time::detail
