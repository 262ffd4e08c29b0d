#include "vantrel/container/Array.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using vantrel::container::Array;

TEST(Array, HoldsUpToItsCapacity)
{
  Array<std::string> array(3);
  EXPECT_EQ(array.capacity(), 3u);
  EXPECT_TRUE(array.empty());
  const std::vector<std::string> three{"a", "b", "c"};
  array.assign(three.begin(), three.end());
  EXPECT_EQ(std::vector<std::string>(array.begin(), array.end()), three);
  EXPECT_EQ(array.front(), "a");
  EXPECT_EQ(array.back(), "c");
}

TEST(Array, CopyingTooManyElementsThrowsAndKeepsTheOldContents)
{
  Array<int> array{1, 2};
  const std::vector<int> three{7, 8, 9};
  try
  {
    array.assign(three.begin(), three.end());
    FAIL() << "no exception";
  }
  catch (const std::length_error& e)
  {
    EXPECT_STREQ(e.what(), "FixedVector capacity exceeded");
  }
  EXPECT_EQ(array, (Array<int>{1, 2}));
  EXPECT_THROW(array.push_back(3), std::length_error);
}

TEST(Array, ZeroCapacityAllocatesNothing)
{
  const Array<int> array(0);
  EXPECT_EQ(array.data(), nullptr);
  const std::vector<int> none;
  Array<int> other(0);
  other.assign(none.begin(), none.end());
  EXPECT_EQ(other.data(), nullptr);
  EXPECT_THROW(other.push_back(1), std::length_error);
}

TEST(Array, MovingLeavesTheSourceEmpty)
{
  Array<int> source{1, 2, 3};
  const int* data = source.data();
  Array<int> target(std::move(source));
  EXPECT_EQ(target.data(), data);
  EXPECT_EQ(target.size(), 3u);
  EXPECT_EQ(source.size(), 0u);
  EXPECT_EQ(source.capacity(), 0u);
  EXPECT_EQ(source.data(), nullptr);
}

TEST(Array, CopiesAreDeepAndKeepTheCapacity)
{
  Array<std::string> source(4);
  source.push_back("x");
  const Array<std::string> copy(source);
  source[0] = "y";
  EXPECT_EQ(copy.capacity(), 4u);
  EXPECT_EQ(copy[0], "x");
}
