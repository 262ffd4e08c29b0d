#include "vantrel/dsp/Function.h"
#include "vantrel/testing/AllocationCounter.h"

#include <gtest/gtest.h>

using vantrel::dsp::Function;
using vantrel::testing::AllocationCounter;

namespace
{
struct Counts
{
  int copies = 0;
  int destructions = 0;
  int live = 0;
};

// A callable that counts how often it is copied and destroyed.
struct Counting
{
  Counts* counts;
  int offset;

  Counting(Counts* c, int o) : counts(c), offset(o) { ++counts->live; }
  Counting(const Counting& other) : counts(other.counts), offset(other.offset)
  {
    ++counts->copies;
    ++counts->live;
  }
  Counting& operator=(const Counting&) = delete;
  ~Counting()
  {
    ++counts->destructions;
    --counts->live;
  }
  int operator()(int x) const { return x + offset; }
};
} // namespace

TEST(FunctionTest, CopyAssignAndDestroyGoThroughTheManagerWithoutTheHeap)
{
  Counts counts;
  AllocationCounter allocations;
  {
    Function<int(int), 16> f = Counting{&counts, 1};
    const int afterStore = counts.live;
    EXPECT_EQ(afterStore, 1);
    EXPECT_EQ(f(41), 42);

    Function<int(int), 16> g = f;
    EXPECT_EQ(g(1), 2);
    EXPECT_EQ(counts.live, 2);

    Function<int(int), 16> h = Counting{&counts, 100};
    const int copiesBefore = counts.copies;
    h = f; // destroys h's callable, copies f's
    EXPECT_EQ(h(0), 1);
    EXPECT_EQ(counts.copies, copiesBefore + 1);
    EXPECT_EQ(counts.live, 3);

    auto& alias = h;
    h = alias; // self-assignment changes nothing
    EXPECT_EQ(counts.copies, copiesBefore + 1);
    EXPECT_EQ(counts.live, 3);
    EXPECT_EQ(h(0), 1);

    g.release();
    EXPECT_FALSE(g);
    EXPECT_EQ(counts.live, 2);

    g = h;
    EXPECT_TRUE(g);
    h = Function<int(int), 16>{}; // an empty source leaves the destination empty
    EXPECT_FALSE(h);
    EXPECT_EQ(counts.live, 2);
  }
  EXPECT_EQ(counts.live, 0);
  EXPECT_EQ(allocations.count(), 0u);
}

TEST(FunctionTest, HoldsPointersAndCaptureLessLambdasInThreeWords)
{
  int value = 5;
  Function<int()> bound = [p = &value] { return *p * 2; };
  Function<int()> plain = [] { return 7; };
  EXPECT_EQ(bound(), 10);
  EXPECT_EQ(plain(), 7);
  Function<int()> copy = bound;
  value = 6;
  EXPECT_EQ(copy(), 12);
  EXPECT_EQ(sizeof(Function<int()>), 3 * sizeof(void*));
  EXPECT_FALSE(Function<int()>{});
}

// A callable that would not fit does not compile:
//   Function<int(), 8> f = [a = 1.0, b = 2.0] { return int(a + b); };
