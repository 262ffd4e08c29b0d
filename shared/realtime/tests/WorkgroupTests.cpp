#include "vantrel/realtime/Workgroup.h"
#include "vantrel/testing/DeathTest.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace vantrel::realtime;

namespace
{
// A workgroup as a platform with one would offer it: it writes a token at join
// and checks it at leave.
class CountingWorkgroup : public IPlatformWorkgroup
{
public:
  int maxNumParallelThreads() const override { return 4; }

  std::error_code join(void* token) override
  {
    if (mRefuse)
      return std::make_error_code(std::errc::operation_not_permitted);
    const int number = ++mJoins;
    std::memcpy(token, &number, sizeof(number));
    ++mMembers;
    return {};
  }

  void leave(void* token) override
  {
    int number = 0;
    std::memcpy(&number, token, sizeof(number));
    mLeftTokens.push_back(number);
    --mMembers;
  }

  bool mRefuse = false;
  int mJoins = 0;
  int mMembers = 0;
  std::vector<int> mLeftTokens;
};

Workgroup::ScopedMembership joinOrFail(const Workgroup& workgroup)
{
  auto result = workgroup.join();
  EXPECT_TRUE(std::holds_alternative<Workgroup::ScopedMembership>(result));
  return std::get<Workgroup::ScopedMembership>(std::move(result));
}
} // namespace

TEST(Workgroup, LinuxAudioDeviceHasNoWorkgroup)
{
  const Workgroup workgroup = audioDeviceWorkgroup();
  EXPECT_EQ(workgroup, Workgroup());
  EXPECT_EQ(workgroup.maxNumParallelThreads(), 0);
}

TEST(Workgroup, CopiesAreEqualAndDifferentPlatformsAreNot)
{
  const Workgroup a(std::make_shared<CountingWorkgroup>());
  const Workgroup copy = a;
  const Workgroup b(std::make_shared<CountingWorkgroup>());
  EXPECT_EQ(a, copy);
  EXPECT_NE(a, b);
  EXPECT_NE(a, Workgroup());
  EXPECT_EQ(a.maxNumParallelThreads(), 4);
}

TEST(Workgroup, MembershipLeavesWithItsOwnTokenWhenDestroyed)
{
  auto platform = std::make_shared<CountingWorkgroup>();
  const Workgroup workgroup(platform);
  {
    auto first = joinOrFail(workgroup);
    auto second = joinOrFail(workgroup);
    EXPECT_EQ(platform->mMembers, 2);
  }
  EXPECT_EQ(platform->mMembers, 0);
  EXPECT_EQ(platform->mLeftTokens, (std::vector<int>{2, 1}));
}

TEST(Workgroup, RefusedJoinAnswersTheErrorAndLeavesTheThreadOutside)
{
  auto platform = std::make_shared<CountingWorkgroup>();
  platform->mRefuse = true;
  const auto result = Workgroup(platform).join();
  ASSERT_TRUE(std::holds_alternative<std::error_code>(result));
  EXPECT_EQ(std::get<std::error_code>(result), std::errc::operation_not_permitted);
  EXPECT_EQ(platform->mMembers, 0);
}

TEST(Workgroup, MovedFromMembershipLeavesNothing)
{
  auto platform = std::make_shared<CountingWorkgroup>();
  const Workgroup workgroup(platform);
  {
    auto first = joinOrFail(workgroup);
    auto moved = std::move(first);
    EXPECT_EQ(platform->mMembers, 1);
  }
  EXPECT_EQ(platform->mLeftTokens, (std::vector<int>{1}));
}

TEST(Workgroup, MoveAssignmentLeavesTheMembershipHeldBefore)
{
  auto platform = std::make_shared<CountingWorkgroup>();
  const Workgroup workgroup(platform);
  auto kept = joinOrFail(workgroup);
  kept = joinOrFail(workgroup);
  EXPECT_EQ(platform->mMembers, 1);
  EXPECT_EQ(platform->mLeftTokens, (std::vector<int>{1}));
}

TEST(WorkgroupDeathTest, JoiningAnEmptyWorkgroupIsAFailedAssertion)
{
  VANTREL_EXPECT_ASSERTION_DEATH(Workgroup().join(), "ASSERT 'mPlatform != nullptr': expression failed in file "
                                                     "'shared/realtime/src/Workgroup.cpp:[0-9]+'\n$");
}
