#include "vantrel/testing/AllocationCounter.h"
#include "vantrel/blocks/PerNoteControlChangeCache.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

using namespace vantrel::blocks;
using vantrel::midi::PerNoteControlChange;

namespace
{
using CurrentCache = PerNoteControlChangeCache<PerNoteControlChangeCacheMode::CurrentValues>;
using InitialCache = PerNoteControlChangeCache<PerNoteControlChangeCacheMode::CurrentAndInitialValues>;

// The caches are large; keep them off the test's stack.
template <typename Cache>
std::unique_ptr<Cache> makeCache()
{
  return std::make_unique<Cache>();
}
} // namespace

TEST(PerNoteControlChangeCache, ChangesForUntrackedNotesAreDropped)
{
  auto cache = makeCache<CurrentCache>();
  cache->processControlChange({74, 0.5f, 1000});
  EXPECT_FALSE(cache->getCurrentValueFor(1000, 74));
  cache->startTracking(1000);
  EXPECT_FALSE(cache->getCurrentValueFor(1000, 74)) << "expression sent before the note-on is not remembered";
  EXPECT_TRUE(cache->isTracked(1000));
}

TEST(PerNoteControlChangeCache, KeepsTheLatestValuePerControllerInFirstSeenOrder)
{
  auto cache = makeCache<CurrentCache>();
  cache->startTracking(7);
  cache->processControlChange({74, 0.1f, 7});
  cache->processControlChange({-1, 0.9f, 7});
  cache->processControlChange({74, 0.3f, 7});
  EXPECT_EQ(cache->getCurrentValueFor(7, 74), 0.3f);
  EXPECT_EQ(cache->getCurrentValueFor(7, -1), 0.9f);
  EXPECT_FALSE(cache->getCurrentValueFor(7, -2));

  std::vector<PerNoteControlChange> visited;
  cache->visitCurrentCCsForNoteId(7, [&](const PerNoteControlChange& change) { visited.push_back(change); });
  const std::vector<PerNoteControlChange> expected{{74, 0.3f, 7}, {-1, 0.9f, 7}};
  EXPECT_EQ(visited, expected);

  visited.clear();
  cache->visitCurrentCCsForNoteId(8, [&](const PerNoteControlChange& change) { visited.push_back(change); });
  EXPECT_TRUE(visited.empty());
}

TEST(PerNoteControlChangeCache, EveryControllerIdentifierFitsInOneNote)
{
  auto cache = makeCache<CurrentCache>();
  cache->startTracking(1);
  for (int controller = -2; controller < 128; ++controller)
    cache->processControlChange({controller, static_cast<float>(controller), 1});
  int count = 0;
  cache->visitCurrentCCsForNoteId(1,
                                  [&](const PerNoteControlChange& change)
                                  {
                                    EXPECT_EQ(change.value, static_cast<float>(change.controller));
                                    ++count;
                                  });
  EXPECT_EQ(count, 130);
}

TEST(PerNoteControlChangeCache, StartingATrackedNoteAgainKeepsItsValues)
{
  auto cache = makeCache<CurrentCache>();
  cache->startTracking(3);
  cache->processControlChange({74, 0.25f, 3});
  cache->startTracking(3);
  EXPECT_EQ(cache->getCurrentValueFor(3, 74), 0.25f);
}

TEST(PerNoteControlChangeCache, StoppingOneNoteKeepsTheOthersFindable)
{
  auto cache = makeCache<CurrentCache>();
  for (std::uint64_t id : {10u, 20u, 30u})
  {
    cache->startTracking(id);
    cache->processControlChange({74, static_cast<float>(id), static_cast<std::int64_t>(id)});
  }
  cache->stopTracking(10);
  cache->stopTracking(99);
  EXPECT_FALSE(cache->isTracked(10));
  EXPECT_FALSE(cache->getCurrentValueFor(10, 74));
  EXPECT_EQ(cache->getCurrentValueFor(20, 74), 20.0f);
  EXPECT_EQ(cache->getCurrentValueFor(30, 74), 30.0f);
}

TEST(PerNoteControlChangeCache, The129thNoteForgetsAllOthers)
{
  auto cache = makeCache<CurrentCache>();
  for (std::uint64_t id = 0; id < 128; ++id)
    cache->startTracking(id);
  for (std::uint64_t id = 0; id < 128; ++id)
    ASSERT_TRUE(cache->isTracked(id)) << id;
  cache->startTracking(500);
  EXPECT_TRUE(cache->isTracked(500));
  for (std::uint64_t id = 0; id < 128; ++id)
    ASSERT_FALSE(cache->isTracked(id)) << id;
  cache->stopTracking(500);
  EXPECT_TRUE(cache->isEmpty());
}

TEST(PerNoteControlChangeCache, ResetForgetsEveryNote)
{
  auto cache = makeCache<CurrentCache>();
  EXPECT_TRUE(cache->isEmpty());
  cache->startTracking(1);
  cache->startTracking(2);
  EXPECT_FALSE(cache->isEmpty());
  cache->reset();
  EXPECT_TRUE(cache->isEmpty());
  EXPECT_FALSE(cache->isTracked(1));
  EXPECT_FALSE(cache->isTracked(2));
}

TEST(PerNoteControlChangeCache, InitialValuesAreTheNotesFirstEvents)
{
  auto cache = makeCache<InitialCache>();
  cache->startTracking(5, 2);
  for (const float v : {0.1f, 0.2f, 0.3f})
    cache->processControlChange({74, v, 5});
  EXPECT_EQ(cache->getInitialValueFor(5, 74), 0.2f);
  EXPECT_EQ(cache->getCurrentValueFor(5, 74), 0.3f);
  EXPECT_EQ(cache->numInitialPerNoteEventsFor(5), 1u);
  EXPECT_EQ(cache->numInitialPerNoteEventsFor(6), 0u);
  EXPECT_FALSE(cache->getInitialValueFor(6, 74));

  // Starting again neither clears the values nor renews the count.
  cache->startTracking(5, 4);
  cache->processControlChange({-2, 0.7f, 5});
  EXPECT_FALSE(cache->getInitialValueFor(5, -2));
  EXPECT_EQ(cache->getCurrentValueFor(5, -2), 0.7f);
}

TEST(PerNoteControlChangeCache, InitialCountsDistinctControllers)
{
  auto cache = makeCache<InitialCache>();
  cache->startTracking(9, 3);
  cache->processControlChange({74, 0.1f, 9});
  cache->processControlChange({-1, 0.2f, 9});
  cache->processControlChange({74, 0.4f, 9});
  cache->processControlChange({1, 0.5f, 9});
  EXPECT_EQ(cache->numInitialPerNoteEventsFor(9), 2u);
  EXPECT_EQ(cache->getInitialValueFor(9, 74), 0.4f);
  EXPECT_FALSE(cache->getInitialValueFor(9, 1));
  EXPECT_EQ(cache->getCurrentValueFor(9, 1), 0.5f);
}

TEST(PerNoteControlChangeCache, OperationsAllocateNothing)
{
  auto cache = makeCache<InitialCache>();
  vantrel::testing::AllocationCounter counter;
  for (std::uint64_t id = 0; id < 200; ++id)
  {
    cache->startTracking(id, 2);
    cache->processControlChange({74, 0.5f, static_cast<std::int64_t>(id)});
    if (id % 3 == 0)
      cache->stopTracking(id / 2);
  }
  const bool found = cache->getCurrentValueFor(199, 74).has_value();
  cache->reset();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(found);
}
