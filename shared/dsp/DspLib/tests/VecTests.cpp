#include "vantrel/dsp/DelayLine.h"
#include "vantrel/dsp/StereoPair.h"
#include "vantrel/dsp/Vec.h"
#include "vantrel/testing/AllocationCounter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace vantrel::dsp;

using Float4 = Vec<float, 4>;
using Int4 = Vec<std::int32_t, 4>;
using Uint4 = Vec<std::uint32_t, 4>;

TEST(VecTest, LaneArithmeticMinMaxAbsAndFusedMultiplyAdd)
{
  const Float4 a{{1.0f, -2.0f, 3.5f, -0.0f}};
  const Float4 b{{2.0f, 2.0f, -1.0f, 4.0f}};
  EXPECT_EQ(a * b, (Float4{{2.0f, -4.0f, -3.5f, -0.0f}}));
  EXPECT_EQ(min(a, b), (Float4{{1.0f, -2.0f, -1.0f, -0.0f}}));
  EXPECT_EQ(max(a, b), (Float4{{2.0f, 2.0f, 3.5f, 4.0f}}));
  EXPECT_EQ(abs(a), (Float4{{1.0f, 2.0f, 3.5f, 0.0f}}));
  // Rounded once: (1 + 2^-23)(1 - 2^-23) - 1 is -2^-46, not 0.
  const float e = 1.0f / 8388608.0f;
  const Float4 r = fma(Float4::broadcast(1.0f + e), Float4::broadcast(1.0f - e), Float4::broadcast(-1.0f));
  EXPECT_EQ(r[0], -e * e);
  EXPECT_EQ(a / b, (Float4{{0.5f, -1.0f, -3.5f, -0.0f}}));
}

TEST(VecTest, MasksSelectIntegerConversionShiftsAndBitCasts)
{
  const Float4 a{{1.0f, 5.0f, -3.0f, 2.0f}};
  const Float4 b{{2.0f, 5.0f, -4.0f, 1.0f}};
  EXPECT_EQ(compareLess(a, b), (Uint4{{~0u, 0u, 0u, 0u}}));
  EXPECT_EQ(compareLessEqual(a, b), (Uint4{{~0u, ~0u, 0u, 0u}}));
  EXPECT_EQ(compareGreater(a, b), (Uint4{{0u, 0u, ~0u, ~0u}}));
  EXPECT_EQ(compareGreaterEqual(a, b), (Uint4{{0u, ~0u, ~0u, ~0u}}));
  EXPECT_EQ(compareEqual(a, b), (Uint4{{0u, ~0u, 0u, 0u}}));
  EXPECT_EQ(select(compareLess(a, b), a, b), min(a, b));

  EXPECT_EQ(toInt32(Float4{{1.9f, -1.9f, 0.5f, -0.5f}}), (Int4{{1, -1, 0, 0}}));
  EXPECT_EQ(toFloat(Int4{{3, -3, 0, 7}}), (Float4{{3.0f, -3.0f, 0.0f, 7.0f}}));
  // The exponent bits of 2^k built with a shift, read back as floats.
  const Int4 exponents{{127, 128, 126, 0}};
  EXPECT_EQ(bitCast<float>(exponents << 23), (Float4{{1.0f, 2.0f, 0.5f, 0.0f}}));
  EXPECT_EQ(bitCast<std::int32_t>(Float4::broadcast(-1.0f)) >> 23, Int4::broadcast(-129));
  EXPECT_EQ(Uint4::broadcast(0x80000000u) >> 31, Uint4::broadcast(1u));
  EXPECT_EQ((Uint4::broadcast(0xF0u) & Uint4::broadcast(0x3Cu)) | Uint4::broadcast(1u), Uint4::broadcast(0x31u));
  EXPECT_EQ(Uint4::broadcast(0xF0u) ^ Uint4::broadcast(0xFFu), Uint4::broadcast(0x0Fu));
}

TEST(VecTest, LoadAtIndexWritesOneLaneOnly)
{
  Float4 v = Float4::broadcast(1.0f);
  v.loadAtIndex(9.0f, 2);
  EXPECT_EQ(v, (Float4{{1.0f, 1.0f, 9.0f, 1.0f}}));
  v.loadAtIndex(-3.0f, 0);
  EXPECT_EQ(v, (Float4{{-3.0f, 1.0f, 9.0f, 1.0f}}));
}

TEST(StereoPairTest, ChannelWiseArithmetic)
{
  const StereoPair<float> a{1.0f, 2.0f};
  const StereoPair<float> b{3.0f, 5.0f};
  EXPECT_EQ(a + b, (StereoPair<float>{4.0f, 7.0f}));
  EXPECT_EQ(b - a, (StereoPair<float>{2.0f, 3.0f}));
  EXPECT_EQ(a * b, (StereoPair<float>{3.0f, 10.0f}));
  EXPECT_EQ(b / a, (StereoPair<float>{3.0f, 2.5f}));
  EXPECT_EQ(a * 2.0f, (StereoPair<float>{2.0f, 4.0f}));
  EXPECT_EQ(-a, (StereoPair<float>{-1.0f, -2.0f}));
  EXPECT_EQ(both(0.5), (StereoPair<double>{0.5, 0.5}));
}

TEST(DelayLineTest, PushesNewestFirstAndResizeKeepsAgeOrder)
{
  DelayLine<float> line(4);
  for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
    line.push(v);
  EXPECT_EQ(line[0], 6.0f);
  EXPECT_EQ(line[3], 3.0f);

  struct Case
  {
    const char* name;
    std::size_t size;
    std::vector<float> expected; // by age
  };
  const Case cases[] = {
      {"grow keeps everything and zeroes the rest", 6, {6, 5, 4, 3, 0, 0}},
      {"shrink keeps the newest", 2, {6, 5}},
      {"same size changes nothing", 4, {6, 5, 4, 3}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    DelayLine<float> copy = line;
    const std::size_t writeBefore = copy.writePosition();
    copy.resize(c.size);
    ASSERT_EQ(copy.size(), c.size);
    for (std::size_t age = 0; age < c.size; ++age)
      EXPECT_EQ(copy[age], c.expected[age]) << age;
    if (c.size != line.size())
      EXPECT_EQ(copy.writePosition(), 0u);
    else
      EXPECT_EQ(copy.writePosition(), writeBefore);
  }

  vantrel::testing::AllocationCounter allocations;
  for (int i = 0; i < 100; ++i)
    line.push(static_cast<float>(i));
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(line[0], 99.0f);
}
