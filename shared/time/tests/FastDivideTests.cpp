#include "TimeLibTestHelpers.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/time/detail/FastDivide.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vantrel::time::detail;
using vantrel::time::testing::assertionReport;

TEST(FastDivide, DivisorOneReturnsTheDividend)
{
  const FastDivide divide(1);
  EXPECT_EQ(divide.shift(), 63);
  EXPECT_EQ(divide.normalizedDivisor(), 1ull << 63);
  const std::uint64_t values[] = {0, 1, 12345, std::numeric_limits<std::uint64_t>::max()};
  for (auto low : values)
  {
    SCOPED_TRACE(low);
    EXPECT_EQ(divide.divide(low), (QuotientAndRemainder{low, 0}));
  }
}

TEST(FastDivide, ReciprocalIsTheFloorOfAllOnesOverTheDivisorMinusTwoToThe64)
{
  struct Case
  {
    std::uint64_t divisor;
    std::uint64_t reciprocal;
  };
  const Case cases[] = {
      {1, ~0ull},                 // D = 2^63: (2^128 - 1) / 2^63 - 2^64 = 2^64 - 1
      {~0ull, 1},                 // D = 2^64 - 1
      {3, 0x5555555555555555ull}, // D = 3 × 2^62
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.divisor);
    EXPECT_EQ(FastDivide(c.divisor).reciprocal(), c.reciprocal);
  }
}

TEST(FastDivide, MatchesPlain128BitDivisionOnRandomInputs)
{
  auto rng = vantrel::time::testing::seededEngine(0x5eed0001);
  for (int i = 0; i < 200000; ++i)
  {
    // Divisors of every width, dividends whose quotient fits in 64 bits.
    const int divisorBits = 1 + int(rng() % 64);
    std::uint64_t divisor = rng() >> (64 - divisorBits);
    if (divisor == 0)
      divisor = 1;
    const uint128 limit = uint128(divisor) << 64;
    uint128 dividend = (uint128(rng()) << 64) | rng();
    dividend >>= rng() % 128;
    dividend %= limit;
    const FastDivide divide(divisor);
    const auto result = divide.divide(dividend);
    ASSERT_EQ(result.quotient, std::uint64_t(dividend / divisor)) << "divisor " << divisor;
    ASSERT_EQ(result.remainder, std::uint64_t(dividend % divisor)) << "divisor " << divisor;

    // The scaled form gives the same quotient and the remainder scaled by the shift.
    const uint128 scaled = dividend << divide.shift();
    const auto scaledResult = divide.divideScaled(std::uint64_t(scaled >> 64), std::uint64_t(scaled));
    ASSERT_EQ(scaledResult.quotient, result.quotient);
    ASSERT_EQ(scaledResult.remainder, result.remainder << divide.shift());
  }
}

TEST(FastDivide, LargestQuotientsAreExact)
{
  const std::uint64_t divisors[] = {1, 2, 3, 1000000007, (1ull << 63) + 1, ~0ull};
  for (auto divisor : divisors)
  {
    SCOPED_TRACE(divisor);
    const uint128 dividend = (uint128(divisor) << 64) - 1;
    const auto result = FastDivide(divisor).divide(dividend);
    EXPECT_EQ(result.quotient, ~0ull);
    EXPECT_EQ(result.remainder, divisor - 1);
  }
}

TEST(FastDivideDeathTest, PreparingForZeroIsAFailedAssertion)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      FastDivide(0),
      assertionReport("normalizedDivisor >= 1ull << 63", "shared/time/include/vantrel/time/detail/FastDivide.h"));
}
