#include "vantrel/realtime/Pointers.h"
#include "vantrel/testing/DeathTest.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace vantrel::realtime;

namespace
{
// Writes its name into a shared log when destroyed.
struct Logged
{
  Logged(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
  ~Logged() { mLog.push_back(mName); }

  std::vector<std::string>& mLog;
  std::string mName;
};

// Holds the last reference to another object until it is destroyed itself.
struct Holder
{
  Holder(std::vector<std::string>& log, SharedPtr<Logged> held) : mHeld(std::move(held)), mLogged(log, "holder") {}

  SharedPtr<Logged> mHeld;
  Logged mLogged; // destroyed first, so the log shows the holder before the held
};

struct Base
{
  virtual ~Base() = default;
  int mValue = 7;
};

struct Derived : Base
{
};

struct ThrowsOnConstruction
{
  ThrowsOnConstruction() { throw std::runtime_error("refused"); }
};
} // namespace

TEST(Collector, LastReleaseKeepsTheObjectAliveUntilCleanup)
{
  std::vector<std::string> log;
  Collector collector;
  auto shared = collector.makeShared<Logged>(log, "shared");
  auto unique = collector.makeUnique<Logged>(log, "unique");
  EXPECT_EQ(collector.numLiveCollectables(), 2);

  shared.reset();
  unique.reset();
  EXPECT_FALSE(shared);
  EXPECT_FALSE(unique);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(collector.numLiveCollectables(), 2);

  EXPECT_TRUE(collector.cleanup());
  EXPECT_EQ(log, (std::vector<std::string>{"shared", "unique"}));
  EXPECT_EQ(collector.numLiveCollectables(), 0);
}

TEST(Collector, CleanupOfAnEmptyCollectorAnswersFalseAndChangesNothing)
{
  std::vector<std::string> log;
  Collector collector;
  auto kept = collector.makeShared<Logged>(log, "kept");
  EXPECT_FALSE(collector.cleanup());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(collector.numLiveCollectables(), 1);
  EXPECT_EQ(kept->mName, "kept");
}

TEST(Collector, CleanupDestroysInTheOrderOfHandingOver)
{
  std::vector<std::string> log;
  Collector collector;
  auto a = collector.makeShared<Logged>(log, "A");
  auto b = collector.makeUnique<Logged>(log, "B");
  auto c = collector.makeShared<Logged>(log, "C");
  auto d = collector.makeShared<Logged>(log, "D");
  auto copyOfA = a;

  c.reset();
  a.reset(); // not the last owner: nothing is handed over
  b.reset();
  copyOfA.reset();
  d.reset();

  EXPECT_TRUE(collector.cleanup());
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A", "D"}));
}

TEST(Collector, ObjectReleasedDuringCleanupIsDestroyedInTheSameCleanup)
{
  std::vector<std::string> log;
  Collector inner;
  Collector outer;
  auto holder = outer.makeShared<Holder>(log, inner.makeShared<Logged>(log, "held"));
  holder.reset();

  EXPECT_TRUE(outer.cleanup());
  EXPECT_EQ(log, (std::vector<std::string>{"holder", "held"}));
  EXPECT_EQ(inner.numLiveCollectables(), 0);
  EXPECT_FALSE(inner.cleanup());
}

TEST(Collector, DestructionDestroysEverythingHandedOverIncludingWhatThoseDestructionsRelease)
{
  std::vector<std::string> log;
  {
    Collector collector;
    auto first = collector.makeShared<Logged>(log, "first");
    auto held = collector.makeShared<Logged>(log, "held");
    auto holder = collector.makeUnique<Holder>(log, std::move(held));
    first.reset();
    holder.reset();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first", "holder", "held"}));
}

TEST(Collector, FailedConstructionLeavesNothingAliveAndPassesTheException)
{
  Collector collector;
  EXPECT_THROW(collector.makeShared<ThrowsOnConstruction>(), std::runtime_error);
  EXPECT_THROW(collector.makeUnique<ThrowsOnConstruction>(), std::runtime_error);
  EXPECT_EQ(collector.numLiveCollectables(), 0);
  EXPECT_FALSE(collector.cleanup());
}

TEST(CollectorDeathTest, DestroyingACollectorWhileAnObjectLivesIsAFailedAssertion)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        auto collector = std::make_unique<Collector>();
        auto survivor = collector->makeShared<int>(1);
        collector.reset();
      },
      "ASSERT 'mNumLiveCollectables == 0': expression failed in file "
      "'shared/realtime/include/vantrel/realtime/Pointers.h:[0-9]+'\n$");
}

TEST(SharedPtr, CopiesShareOneObjectAndCountTheirOwners)
{
  Collector collector;
  auto a = collector.makeShared<int>(5);
  EXPECT_EQ(a.useCount(), 1);
  {
    auto b = a;
    SharedPtr<const int> c = b;
    EXPECT_EQ(a.useCount(), 3);
    EXPECT_EQ(c.get(), a.get());
    EXPECT_EQ(*c, 5);
  }
  EXPECT_EQ(a.useCount(), 1);

  auto moved = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(a.useCount(), 0);
  EXPECT_EQ(moved.useCount(), 1);

  SharedPtr<int> assigned;
  assigned = moved;
  EXPECT_EQ(assigned, moved);
  assigned = nullptr;
  EXPECT_EQ(moved.useCount(), 1);
  EXPECT_FALSE(collector.cleanup());
}

TEST(SharedPtr, ConvertsToABaseAndStillDestroysTheWholeObject)
{
  Collector collector;
  SharedPtr<Base> base = collector.makeShared<Derived>();
  SharedPtr<const Base> constBase = base;
  EXPECT_EQ(constBase->mValue, 7);
  base.reset();
  constBase.reset();
  EXPECT_TRUE(collector.cleanup());
  EXPECT_EQ(collector.numLiveCollectables(), 0);
}

TEST(UniquePtr, MoveAssignmentHandsOverTheObjectItHeld)
{
  std::vector<std::string> log;
  Collector collector;
  auto a = collector.makeUnique<Logged>(log, "a");
  auto b = collector.makeUnique<Logged>(log, "b");
  a = std::move(b);
  EXPECT_FALSE(b);
  EXPECT_EQ(a->mName, "b");
  EXPECT_TRUE(collector.cleanup());
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Many threads drop the last references while the main thread keeps cleaning up;
// every object is destroyed exactly once and the live count is exact throughout.
TEST(Collector, ManyThreadsDisposeWhileTheMainThreadCleansUp)
{
  constexpr int kThreads = 8;
  constexpr int kShared = 64;
  constexpr int kOwnPerThread = 2000;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));

  struct Counted
  {
    explicit Counted(std::atomic<int64_t>& destroyed) : mDestroyed(destroyed) {}
    ~Counted() { mDestroyed.fetch_add(1); }
    std::atomic<int64_t>& mDestroyed;
    int mPayload = 0;
  };

  std::atomic<int64_t> destroyed{0};
  Collector collector;
  std::vector<SharedPtr<Counted>> pool;
  for (int i = 0; i < kShared; ++i)
    pool.push_back(collector.makeShared<Counted>(destroyed));

  std::atomic<int> started{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back(
        [&, t]
        {
          std::vector<SharedPtr<Counted>> copies(pool.begin(), pool.end());
          started.fetch_add(1);
          std::mt19937 random(seed + t);
          std::shuffle(copies.begin(), copies.end(), random);
          for (int i = 0; i < kOwnPerThread; ++i)
          {
            auto own = collector.makeUnique<Counted>(destroyed);
            own->mPayload = i;
            if (i % 31 == 0 && !copies.empty())
              copies.pop_back();
          }
          copies.clear();
          finished.fetch_add(1);
        });
  }
  while (started.load() < kThreads)
    std::this_thread::yield();
  pool.clear(); // the workers now hold the last references

  while (finished.load() < kThreads)
    collector.cleanup();
  for (auto& thread : threads)
    thread.join();

  const int64_t made = kShared + int64_t(kThreads) * kOwnPerThread;
  EXPECT_EQ(collector.numLiveCollectables(), made - destroyed.load());
  while (collector.cleanup())
  {
  }
  EXPECT_EQ(destroyed.load(), made);
  EXPECT_EQ(collector.numLiveCollectables(), 0);
}
