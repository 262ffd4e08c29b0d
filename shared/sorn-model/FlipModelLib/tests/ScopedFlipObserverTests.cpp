#include "FlipModelLibTestHelpers.h"
#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/ScopedFlipObserver.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vantrel::flip_model;
using stage::TrackType;

constexpr uint32_t kFlags = ScopedFlipObserver::kCallOnChange;
constexpr uint32_t kFlagsWithRemoval = ScopedFlipObserver::kCallOnChange | ScopedFlipObserver::kCallOnRemoval;

// A stage document whose commits run the observer passes, as the document owner's do.
class ScopedFlipObserverTest : public ::testing::Test
{
protected:
  ScopedFlipObserverTest()
  {
    stage::addTrack(stage(), TrackType::kPlayerTrack, 0.0, 1);
    stage::addTrack(stage(), TrackType::kPlayerTrack, 0.0, 1);
    document.commit();
    stage::selfObserved().clear();
  }

  stage::Stage& stage() { return document.root<stage::Stage>(); }
  stage::Track& track(size_t index) { return *std::next(stage().mTracks.begin(), static_cast<std::ptrdiff_t>(index)); }
  stage::Send& sendOf(size_t index) { return *track(index).mMixer.component<stage::Sends>().mSends.begin(); }

  // A callback that appends `name` to the calls.
  ScopedFlipObserver::Callback record(std::string name)
  {
    return [this, name](flip::Type&) { calls.push_back(name); };
  }

  std::vector<std::string> calls;
  std::function<void()> duringPass;
  flip::DocumentObserverLambda<stage::Stage> observer{[this](stage::Stage& root)
                                                      {
                                                        if (duringPass)
                                                          duringPass();
                                                        processScopedFlipObservers(root);
                                                      }};
  flip::Document document{stage::stageModel(), observer, 1, 1, 1};
};

TEST_F(ScopedFlipObserverTest, CallsParentsBeforeChildrenAndOneValueInConnectionOrder)
{
  ScopedFlipObserver send(sendOf(0), record("send"), kFlags);
  ScopedFlipObserver first(track(0), record("track first"), kFlags);
  ScopedFlipObserver second(track(0), record("track second"), kFlags);
  ScopedFlipObserver root(stage(), record("stage"), kFlags);
  ScopedFlipObserver elsewhere(track(1), record("other track"), kFlags);

  sendOf(0).mAmount.mValue = 0.5;
  document.commit();
  EXPECT_EQ(calls, (std::vector<std::string>{"stage", "track first", "track second", "send"}));

  calls.clear();
  stage().mTempo = 120;
  document.commit();
  EXPECT_EQ(calls, std::vector<std::string>{"stage"}) << "a commit elsewhere leaves the tracks' observers alone";
}

TEST_F(ScopedFlipObserverTest, AnObserverConnectedDuringAPassIsCalledFromTheNextPass)
{
  std::optional<ScopedFlipObserver> late;
  ScopedFlipObserver root(
      stage(),
      [&](flip::Type&)
      {
        calls.push_back("stage");
        if (!late)
          late.emplace(track(0), record("late"), kFlags);
      },
      kFlags);
  track(0).mMixer.mName = "A";
  document.commit();
  EXPECT_EQ(calls, std::vector<std::string>{"stage"});

  calls.clear();
  track(0).mMixer.mName = "B";
  document.commit();
  EXPECT_EQ(calls, (std::vector<std::string>{"stage", "late"}));
}

TEST_F(ScopedFlipObserverTest, AnObserverDisconnectedByAnEarlierCallbackIsNotCalled)
{
  ScopedFlipObserver second;
  ScopedFlipObserver first(
      track(0),
      [&](flip::Type&)
      {
        calls.push_back("first");
        second.disconnect();
      },
      kFlags);
  second.connect(track(0), record("second"), kFlags);
  track(0).mMixer.mName = "A";
  document.commit();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(second.isConnected());
}

TEST_F(ScopedFlipObserverTest, ACallbackMayDestroyItsOwnObserver)
{
  auto self = std::make_unique<ScopedFlipObserver>();
  std::string seen;
  self->connect(
      track(0),
      [&, tag = std::string("captured text")](flip::Type&)
      {
        self.reset();
        seen = tag; // still there: the pass runs a copy of the callback
      },
      kFlags);
  ScopedFlipObserver after(track(0), record("after"), kFlags);
  track(0).mMixer.mName = "A";
  document.commit();
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(seen, "captured text");
  EXPECT_EQ(calls, std::vector<std::string>{"after"});
}

TEST_F(ScopedFlipObserverTest, RemovalDisconnectsAfterCallingOnlyObserversThatAskForIt)
{
  ScopedFlipObserver plain(track(0), record("flags 1"), kFlags);
  ScopedFlipObserver withRemoval(track(0), record("flags 3"), kFlagsWithRemoval);
  ScopedFlipObserver inside(sendOf(0), record("send inside"), kFlagsWithRemoval);
  stage().mTracks.erase(stage().mTracks.begin());
  document.commit();
  EXPECT_EQ(calls, (std::vector<std::string>{"flags 3", "send inside"}));
  EXPECT_FALSE(plain.isConnected());
  EXPECT_FALSE(withRemoval.isConnected());
  EXPECT_FALSE(inside.isConnected());
}

TEST_F(ScopedFlipObserverTest, AMovedObserverKeepsItsPlace)
{
  ScopedFlipObserver first(track(0), record("first"), kFlags);
  ScopedFlipObserver second(track(0), record("second"), kFlags);
  ScopedFlipObserver third(track(0), record("third"), kFlags);
  ScopedFlipObserver moved(std::move(first));
  EXPECT_FALSE(first.isConnected());
  EXPECT_TRUE(moved.isConnected());
  ScopedFlipObserver assigned;
  assigned = std::move(second);
  track(0).mMixer.mName = "A";
  document.commit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

  // Destroying the moved-from observers disconnects nothing.
  calls.clear();
  {
    ScopedFlipObserver gone(std::move(moved));
  }
  track(0).mMixer.mName = "B";
  document.commit();
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
}

TEST_F(ScopedFlipObserverTest, IsInObserverOnlyWhileAPassRuns)
{
  std::optional<bool> inside;
  ScopedFlipObserver root(
      stage(), [&](flip::Type& value) { inside = isInObserver(value); }, kFlags);
  EXPECT_FALSE(isInObserver(stage()));
  stage().mTempo = 1;
  document.commit();
  EXPECT_EQ(inside, true);
  EXPECT_FALSE(isInObserver(stage()));
  EXPECT_FALSE(isInObserver(stage::Parameter()));
}

TEST_F(ScopedFlipObserverTest, AThrowingCallbackLeavesThePassButKeepsNewObservers)
{
  std::optional<ScopedFlipObserver> late;
  ScopedFlipObserver root(
      stage(),
      [&](flip::Type&)
      {
        if (!late)
          late.emplace(track(0), record("late"), kFlags);
        throw std::runtime_error("callback failed");
      },
      kFlags);
  stage().mTempo = 1;
  EXPECT_THROW(document.commit(), std::runtime_error);
  EXPECT_FALSE(isInObserver(stage()));
  document.revert();

  root.disconnect();
  track(0).mMixer.mName = "A";
  document.commit();
  EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(ScopedFlipObserverTest, SelfObserversReactBeforeScopedObserversParentsFirst)
{
  stage::Parameter& solo = track(0).mMixer.component<stage::MixerParameters>().mSolo;
  stage::Parameter& amount = sendOf(0).mAmount;
  ScopedFlipObserver observer(
      track(0), [&](flip::Type&) { calls.push_back(std::to_string(stage::selfObserved().size())); }, kFlags);
  amount.mValue = 0.25;
  solo.mValue = 1.0;
  document.commit();
  ASSERT_EQ(stage::selfObserved().size(), 2u);
  EXPECT_EQ(calls, std::vector<std::string>{"2"});
  // Unchanged parameters do not observe themselves.
  stage::selfObserved().clear();
  stage().mTempo = 3;
  document.commit();
  EXPECT_TRUE(stage::selfObserved().empty());
}

using ScopedFlipObserverDeathTest = ScopedFlipObserverTest;

TEST_F(ScopedFlipObserverDeathTest, APassInsideARunningPassIsFatal)
{
  ScopedFlipObserver root(
      stage(), [&](flip::Type&) { processScopedFlipObservers(stage()); }, kFlags);
  stage().mTempo = 1;
  VANTREL_EXPECT_ASSERTION_DEATH(document.commit(), "ASSERT 'false'.*modules/flip/include/flip/Entity");
}

TEST_F(ScopedFlipObserverDeathTest, ConnectingToARemovedValueIsFatal)
{
  stage().mTracks.erase(stage().mTracks.begin());
  VANTREL_EXPECT_ASSERTION_DEATH(ScopedFlipObserver(track(0), record("never"), kFlags), "!flipObj.removed\\(\\)");
}

} // namespace
