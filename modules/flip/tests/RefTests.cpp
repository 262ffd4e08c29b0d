#include "TestModel.h"
#include "flip/Ref.h"
#include "flip/detail/LastRefs.h"
#include "flip/detail/RefAllocator.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace
{

using flip::Ref;
using flip::RefAllocator;
using flip_test::fatalIn;

constexpr uint64_t kRootActor = 0x666c6970726f6f74;
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// A value to bind; the allocator only keeps its address.
flip::Int& dummy()
{
  static flip::Int value;
  return value;
}

TEST(RefDeathTest, ValidityFollowsUserActorAndCount)
{
  struct Case
  {
    uint64_t user, actor, count;
    bool valid;
  };
  const Case cases[] = {
      {0, 0, 0, true}, {0, 0, 1, false},          {0, kRootActor, 0, false}, {5, 7, 0, false},
      {5, 0, 1, true}, {0, kRootActor, 42, true}, {0, 3, 1, false},          {kMax, kMax, kMax, true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.user << "," << c.actor << "," << c.count);
    if (c.valid)
      EXPECT_TRUE(Ref::make(c.user, c.actor, c.count).is_valid());
    else
      VANTREL_EXPECT_ASSERTION_DEATH(Ref::make(c.user, c.actor, c.count), fatalIn("modules/flip/src/Ref"));
  }
  EXPECT_EQ(Ref(), Ref::null);
  EXPECT_TRUE(Ref::null.is_valid());
  EXPECT_EQ(Ref::root, Ref::make(0, kRootActor, 1));
  EXPECT_EQ(Ref::get_root_actor(), kRootActor);
}

TEST(Ref, OrdersByUserThenActorThenCount)
{
  EXPECT_LT(Ref::make(1, 0, 5), Ref::make(1, 1, 1));
  EXPECT_LT(Ref::make(1, 1, 1), Ref::make(2, 0, 1));
  EXPECT_LT(Ref::make(1, 1, 1), Ref::make(kMax, 0, 1));
  EXPECT_FALSE(Ref::make(1, 1, 1) < Ref::make(1, 1, 1));
  EXPECT_NE(Ref::make(1, 1, 1), Ref::make(1, 1, 2));
  EXPECT_EQ(Ref::make_actor(1, 2), 0x0000000100000002u);
  EXPECT_EQ(Ref::make_actor(0xffffffff, 0), 0xffffffff00000000u);
}

TEST(Ref, CountArithmeticRefusesToWrapAndLeavesTheRefUnchanged)
{
  Ref ref = Ref::make(1, 1, kMax);
  try
  {
    ++ref;
    FAIL() << "expected a refusal";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "Ref &flip::Ref::operator++()");
  }
  EXPECT_EQ(ref, Ref::make(1, 1, kMax));

  Ref near = Ref::make(1, 1, kMax - 3);
  try
  {
    near += 4;
    FAIL() << "expected a refusal";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "Ref &flip::Ref::operator+=(uint64_t)");
  }
  EXPECT_EQ(near, Ref::make(1, 1, kMax - 3));
  EXPECT_THROW(near + 4, std::runtime_error);
  EXPECT_EQ(near + 3, Ref::make(1, 1, kMax));
}

TEST(RefAllocator, AllocatesInBlocksOf1024AndRecordsTheLastRef)
{
  RefAllocator allocator(9, 4);
  EXPECT_EQ(allocator.allocate(), Ref::make(9, 4, 1));
  EXPECT_EQ(allocator.allocate(), Ref::make(9, 4, 1025));
  EXPECT_EQ(allocator.allocate(), Ref::make(9, 4, 2049));
  EXPECT_EQ(allocator.get_next(), Ref::make(9, 4, 3073));
  EXPECT_EQ(allocator.get_last_refs().get(), (std::set<Ref>{Ref::make(9, 4, 2049)}));
}

TEST(RefAllocator, UpdateNextRefMovesPastTheBlockOfTheGivenRef)
{
  struct Case
  {
    const char* name;
    Ref ref;
    uint64_t next;
  };
  const Case cases[] = {
      {"inside the third block", Ref::make(9, 4, 3000), 3073},
      {"last count of the first block", Ref::make(9, 4, 1024), 1025},
      {"first count", Ref::make(9, 4, 1), 1025},
      {"first count of the second block", Ref::make(9, 4, 1025), 2049},
      {"other user", Ref::make(8, 4, 5000), 1},
      {"other actor", Ref::make(9, 5, 5000), 1},
      {"root", Ref::root, 1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    RefAllocator allocator(9, 4);
    allocator.update_next_ref(c.ref);
    EXPECT_EQ(allocator.get_next(), Ref::make(9, 4, c.next));
    EXPECT_EQ(allocator.get_last_refs().get(), (std::set<Ref>{c.ref}));
  }
}

TEST(RefAllocator, NextNeverMovesBack)
{
  RefAllocator allocator(9, 4);
  allocator.update_next_ref(Ref::make(9, 4, 5000));
  allocator.update_next_ref(Ref::make(9, 4, 2));
  EXPECT_EQ(allocator.get_next(), Ref::make(9, 4, 5121));
}

TEST(RefAllocator, ARefInTheLastBlockIsRefusedAsDamagedData)
{
  RefAllocator allocator(9, 4);
  EXPECT_THROW(allocator.update_next_ref(Ref::make(9, 4, kMax - 5)), std::runtime_error);
  EXPECT_EQ(allocator.get_next(), Ref::make(9, 4, 1));
  EXPECT_TRUE(allocator.get_last_refs().get().empty());
}

TEST(RefAllocator, AllocationPastTheLastBlockThrowsAndLeavesNextInPlace)
{
  RefAllocator allocator(9, 4);
  allocator.update_next_ref(Ref::make(9, 4, kMax - 1500));
  const Ref next = allocator.get_next();
  EXPECT_EQ(next.count(), kMax - 1022);
  EXPECT_THROW(allocator.allocate(), std::runtime_error);
  EXPECT_EQ(allocator.get_next(), next);
}

TEST(RefAllocator, CanAllocateOnlyFreeFirstCountsOfABlock)
{
  RefAllocator allocator(9, 4);
  const Ref first = Ref::make(9, 4, 1025);
  EXPECT_TRUE(allocator.can_allocate(first));
  allocator.bind(dummy(), first);
  EXPECT_FALSE(allocator.can_allocate(first));
  allocator.unbind(dummy(), first);
  EXPECT_TRUE(allocator.can_allocate(first));
  EXPECT_FALSE(allocator.can_allocate(Ref::make(9, 4, 1026)));
  EXPECT_FALSE(allocator.can_allocate(Ref::null));
}

TEST(RefAllocator, BindingKeepsCountsOrderedAndRebindingReplaces)
{
  RefAllocator allocator(9, 4);
  flip::Int a;
  flip::Int b;
  flip::Int c;
  allocator.bind(a, Ref::make(9, 4, 1));
  allocator.bind(b, Ref::make(9, 4, 1025));
  allocator.bind(c, Ref::make(9, 4, 3));
  EXPECT_TRUE(allocator.is_valid());
  EXPECT_EQ(allocator.get(Ref::make(9, 4, 3)), &c);
  EXPECT_EQ(allocator.get(Ref::make(9, 4, 1025)), &b);
  allocator.bind(a, Ref::make(9, 4, 1025));
  EXPECT_EQ(allocator.get(Ref::make(9, 4, 1025)), &a);
  allocator.unbind(c, Ref::make(9, 4, 3));
  EXPECT_EQ(allocator.get(Ref::make(9, 4, 3)), nullptr);
  EXPECT_EQ(allocator.get(Ref::make(9, 4, 1)), &a);
}

TEST(RefAllocator, LookupsOfUnknownOrInvalidRefsAnswerNothing)
{
  RefAllocator allocator(9, 4);
  EXPECT_EQ(allocator.get(Ref::make(3, 3, 1)), nullptr);
  EXPECT_EQ(allocator.get(Ref::null), nullptr);
  EXPECT_TRUE(allocator.can_allocate(Ref::make(3, 3, 1)));
  // Unbinding an identity that was never bound clears nothing else.
  allocator.bind(dummy(), Ref::make(9, 4, 5));
  allocator.unbind(dummy(), Ref::make(9, 4, 4));
  allocator.unbind(dummy(), Ref::make(9, 4, 6));
  EXPECT_EQ(allocator.get(Ref::make(9, 4, 5)), &dummy());
}

TEST(LastRefs, KeepsTheGreatestCountPerUserAndActor)
{
  flip::LastRefs refs;
  refs.update(Ref::make(1, 1, 10));
  refs.update(Ref::make(1, 1, 4));
  refs.update(Ref::make(2, 1, 3));
  flip::LastRefs other;
  other.update(Ref::make(1, 1, 12));
  other.update(Ref::make(3, 1, 1));
  refs.merge(other);
  EXPECT_EQ(refs.get(), (std::set<Ref>{Ref::make(1, 1, 12), Ref::make(2, 1, 3), Ref::make(3, 1, 1)}));
}

} // namespace
