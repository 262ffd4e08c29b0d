#include "FlipModelLibTestHelpers.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FDocumentSupport.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace
{

using namespace vantrel::flip_model;
using stage::TrackType;
using Support = FDocumentSupport<stage::Stage>;

std::unique_ptr<Support> makeSupport(uint32_t user = 7)
{
  return std::make_unique<Support>(stage::stageModel(), [user] { return user; });
}

TEST(DocumentSupportTest, StartsWithACommittedEmptyRootAndNoUndoStep)
{
  auto support = makeSupport();
  EXPECT_FALSE(support->root().changed());
  EXPECT_TRUE(support->transactionHub().isDocumentClean());
  EXPECT_FALSE(support->transactionHub().canUndo());
  EXPECT_EQ(support->root().mTempo, 0);
  EXPECT_TRUE(support->root().mTracks.begin() == support->root().mTracks.end());
  EXPECT_EQ(support->collaboration().connectionState(), Collaboration::kNone);
  EXPECT_EQ(support->collaboration().connectedPort(), 0);
  support->collaboration().stop();
  EXPECT_EQ(support->collaboration().port(), 0);
}

TEST(DocumentSupportTest, DocumentsGetTheDrawnUserAndTheSameActor)
{
  auto first = makeSupport(7);
  auto second = makeSupport(9);
  EXPECT_EQ(first->document().user(), 7u);
  EXPECT_EQ(second->document().user(), 9u);
  EXPECT_EQ(first->document().actor(), second->document().actor());
  EXPECT_EQ(first->document().actor(), flip::Ref::make_actor(0x536f726e, 0x446f6353)) << "\"Sorn\" and \"DocS\"";
  Support drawn(stage::stageModel());
  EXPECT_EQ(drawn.document().actor(), first->document().actor());
}

TEST(DocumentSupportTest, ResetToEmptyIsAnUncommittedChange)
{
  auto support = makeSupport();
  stage::addTrack(support->root(), TrackType::kPlayerTrack);
  support->root().mTempo = 100;
  support->transactionHub().commit("Add track");

  support->resetToEmpty();
  EXPECT_TRUE(support->root().changed());
  support->transactionHub().commitWithoutUndoStep();
  EXPECT_EQ(support->root().mTempo, 0);
  EXPECT_TRUE(support->root().mTracks.begin() == support->root().mTracks.end());
}

TEST(DocumentSupportTest, CommitsRunTheObserversAndPruneTheHandles)
{
  auto support = makeSupport();
  stage::Stage& root = support->root();
  stage::Track& kept = stage::addTrack(root, TrackType::kPlayerTrack);
  stage::Track& erased = stage::addTrack(root, TrackType::kPlayerTrack);
  support->transactionHub().commit("Add tracks");

  struct Handle
  {
    flip::Type* value;
  };
  auto keptHandle = std::make_shared<Handle>(Handle{&kept});
  auto erasedHandle = std::make_shared<Handle>(Handle{&erased});
  auto releasedHandle = std::make_shared<Handle>(Handle{&kept});
  support->handleRegistry().add(keptHandle, &Handle::value);
  support->handleRegistry().add(erasedHandle, &Handle::value);
  support->handleRegistry().add(releasedHandle, &Handle::value);
  int calls = 0;
  ScopedFlipObserver observer(
      erased, [&](flip::Type&) { ++calls; }, ScopedFlipObserver::kCallOnChange | ScopedFlipObserver::kCallOnRemoval);

  releasedHandle.reset();
  root.mTracks.erase(std::next(root.mTracks.begin()));
  support->transactionHub().commit("Remove track");
  EXPECT_EQ(erasedHandle->value, nullptr);
  EXPECT_EQ(keptHandle->value, &kept);
  EXPECT_EQ(support->handleRegistry().size(), 1u);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(observer.isConnected());

  // Undo brings the track back as a new object; the handle stays null.
  support->transactionHub().undo();
  EXPECT_EQ(erasedHandle->value, nullptr);
}

TEST(DocumentSupportTest, DestroyingTheSupportReleasesEveryHandleAndObserver)
{
  auto support = makeSupport();
  stage::Track& track = stage::addTrack(support->root(), TrackType::kPlayerTrack);
  support->transactionHub().commit("Add track");
  struct Handle
  {
    flip::Type* value;
  };
  auto handle = std::make_shared<Handle>(Handle{&track});
  support->handleRegistry().add(handle, &Handle::value);
  ScopedFlipObserver observer(
      track, [](flip::Type&) {}, ScopedFlipObserver::kCallOnChange);
  support.reset();
  EXPECT_EQ(handle->value, nullptr);
  EXPECT_FALSE(observer.isConnected());
}

TEST(DocumentSupportDeathTest, DestroyingADocumentWithPendingChangesIsFatal)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        auto support = makeSupport();
        support->root().mTempo = 5;
        support.reset();
      },
      "##### Document not clean:.*C: <stage.Stage>/mTempo.*!root\\(\\).changed\\(\\)");
}

TEST(FlipRefResolverTest, ResolvesPresentObjectsOfTheAskedClassOnly)
{
  auto support = makeSupport();
  stage::Track& track = stage::addTrack(support->root(), TrackType::kPlayerTrack);
  support->transactionHub().commit("Add track");
  const FlipRefResolver& resolver = support->refResolver();
  EXPECT_EQ(resolver.resolve<stage::Track>(track.ref()), &track);
  EXPECT_EQ(resolver.resolve<flip::Object>(track.ref()), &track);
  EXPECT_EQ(resolver.resolve<stage::Send>(track.ref()), nullptr);
  EXPECT_EQ(resolver.resolve<stage::Track>(flip::Ref::make(12345, 1, 1)), nullptr);
  EXPECT_EQ(resolver.resolve<stage::Track>(flip::Ref::null), nullptr);
  EXPECT_EQ(resolver.user(), 7u);

  support->root().mTracks.erase(support->root().mTracks.begin());
  EXPECT_EQ(resolver.resolve<stage::Track>(track.ref()), nullptr);
  support->transactionHub().commit("Remove track");
}

TEST(EnginePropertyTest, SignalsChangesAndNotifiesAlwaysWhenAsked)
{
  EngineProperty<std::optional<int>> property;
  std::vector<std::pair<std::optional<int>, std::optional<int>>> seen;
  const EnginePropertyRef<std::optional<int>> reader(property);
  {
    const ScopedConnection connection =
        reader.connect([&](const auto& previous, const auto& current) { seen.emplace_back(previous, current); });
    property.setValue(std::nullopt);
    property.setValue(3);
    property.setValue(3);
    property.setValueAndNotify(3);
    property.setValueAndNotify(std::nullopt);
  }
  property.setValue(4);
  EXPECT_EQ(reader.value(), 4);
  const std::vector<std::pair<std::optional<int>, std::optional<int>>> expected{
      {std::nullopt, 3}, {3, 3}, {3, std::nullopt}};
  EXPECT_EQ(seen, expected);
}

} // namespace
