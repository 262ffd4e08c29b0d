#include "vantrel/realtime/FastSemaphore.h"
#include "vantrel/realtime/Semaphore.h"
#include "vantrel/realtime/Threads.h"
#include "vantrel/testing/DeathTest.h"

#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

using namespace vantrel::realtime;

TEST(Semaphore, TryWaitTakesOnlyTheSignalsThatWerePosted)
{
  Semaphore semaphore(0);
  EXPECT_EQ(semaphore.tryWait(), Semaphore::Result::timedOut);
  EXPECT_EQ(semaphore.post(), Semaphore::Result::success);
  EXPECT_EQ(semaphore.tryWait(), Semaphore::Result::success);
  EXPECT_EQ(semaphore.tryWait(), Semaphore::Result::timedOut);

  Semaphore two(2);
  EXPECT_EQ(two.wait(), Semaphore::Result::success);
  EXPECT_EQ(two.tryWait(), Semaphore::Result::success);
  EXPECT_EQ(two.tryWait(), Semaphore::Result::timedOut);
}

TEST(Semaphore, CountBeyondWhatTheKernelHoldsThrowsInvalidArgument)
{
  const unsigned tooMany = unsigned(std::numeric_limits<int32_t>::max()) + 1;
  try
  {
    Semaphore semaphore(tooMany);
    FAIL() << "no exception";
  }
  catch (const std::system_error& error)
  {
    EXPECT_EQ(error.code().value(), 22);
    EXPECT_EQ(error.code().category(), std::system_category());
    EXPECT_NE(std::string(error.what()).find("Error creating semaphore"), std::string::npos);
  }
}

TEST(Semaphore, WaitReturnsOnceAnotherThreadPosts)
{
  Semaphore semaphore(0);
  std::atomic<bool> woken{false};
  std::thread waiter(
      [&]
      {
        EXPECT_EQ(semaphore.wait(), Semaphore::Result::success);
        woken = true;
      });
  EXPECT_EQ(semaphore.post(), Semaphore::Result::success);
  waiter.join();
  EXPECT_TRUE(woken);
}

TEST(FastSemaphore, CountFollowsPostsAndWaitsOnOneThread)
{
  struct Case
  {
    const char* name;
    uint32_t initial;
    int posts;
    int waits;
    int32_t expected;
  };
  const Case cases[] = {
      {"post then wait", 0, 1, 1, 0},
      {"three posts, one wait", 0, 3, 1, 2},
      {"initial count consumed", 2, 0, 2, 0},
      {"initial count and posts", 5, 2, 4, 3},
      {"largest initial count", uint32_t(std::numeric_limits<int32_t>::max()), 0, 1,
       std::numeric_limits<int32_t>::max() - 1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    FastSemaphore semaphore(c.initial);
    EXPECT_EQ(semaphore.count(), int32_t(c.initial));
    for (int i = 0; i < c.posts; ++i)
      semaphore.post();
    // Each wait finds a post or the initial count, so none of them sleeps.
    for (int i = 0; i < c.waits; ++i)
      semaphore.wait();
    EXPECT_EQ(semaphore.count(), c.expected);
  }
}

TEST(FastSemaphore, WaitSleepsUntilThePostAndTheCountShowsTheSleeper)
{
  FastSemaphore semaphore;
  std::atomic<bool> woken{false};
  std::thread waiter(
      [&]
      {
        semaphore.wait();
        woken = true;
      });
  while (semaphore.count() != -1)
    schedulerYield();
  EXPECT_FALSE(woken);
  semaphore.post();
  waiter.join();
  EXPECT_TRUE(woken);
  EXPECT_EQ(semaphore.count(), 0);
}

TEST(FastSemaphore, EveryPostWakesOneOfManySleepers)
{
  constexpr int kWaiters = 4;
  FastSemaphore semaphore;
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < kWaiters; ++i)
    waiters.emplace_back(
        [&]
        {
          semaphore.wait();
          woken.fetch_add(1);
        });
  while (semaphore.count() != -kWaiters)
    schedulerYield();
  for (int i = 1; i <= kWaiters; ++i)
  {
    semaphore.post();
    while (woken.load() < i)
      schedulerYield();
    EXPECT_EQ(semaphore.count(), i - kWaiters);
  }
  for (auto& waiter : waiters)
    waiter.join();
  EXPECT_EQ(woken.load(), kWaiters);
}

// Producers and consumers on many threads: every post is consumed exactly once.
TEST(FastSemaphore, PostsAndWaitsFromManyThreadsBalanceExactly)
{
  constexpr int kPairs = 4;
  constexpr int kItems = 20000;
  FastSemaphore semaphore;
  std::atomic<int64_t> sum{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < kPairs; ++p)
  {
    threads.emplace_back(
        [&]
        {
          for (int i = 0; i < kItems; ++i)
            semaphore.post();
        });
    threads.emplace_back(
        [&]
        {
          for (int i = 0; i < kItems; ++i)
            semaphore.wait();
          sum.fetch_add(kItems);
        });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(sum.load(), int64_t(kPairs) * kItems);
  EXPECT_EQ(semaphore.count(), 0);
}

TEST(FastSemaphoreDeathTest, CountAboveTheLargestSigned32BitValueIsAFailedAssertion)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      FastSemaphore(uint32_t(std::numeric_limits<int32_t>::max()) + 1),
      "ASSERT 'count <= uint32_t\\(std::numeric_limits<int32_t>::max\\(\\)\\)': expression failed in file "
      "'shared/realtime/include/vantrel/realtime/FastSemaphore.h:[0-9]+'\n$");
}
