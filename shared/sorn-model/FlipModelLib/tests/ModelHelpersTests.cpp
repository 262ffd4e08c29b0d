#include "FlipModelLibTestHelpers.h"
#include "vantrel/flip_model/ArrayRef.h"
#include "vantrel/flip_model/ArrayRefUtils.h"
#include "vantrel/flip_model/ComponentLookup.h"
#include "vantrel/flip_model/Mixer.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/NameWithAbbreviation.h"
#include "vantrel/flip_model/Segments.h"
#include "vantrel/flip_model/WeakPtrRegistry.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using stage::RackChainType;
using stage::TrackType;
using time::Beats;

// Installs a model-requirement hook that records the call and throws.
class ThrowingRequireHook
{
public:
  struct Call
  {
    std::string expression;
    std::optional<std::string> details;
    std::string file;
  };

  ThrowingRequireHook()
      : mPrevious(setModelRequireFailedFunc(
          [this](const std::string& expression, const std::optional<std::string>& details, const char* file, int)
          {
            calls.push_back({expression, details, file});
            throw std::runtime_error("requirement: " + expression);
          }))
  {
  }
  ~ThrowingRequireHook() { setModelRequireFailedFunc(mPrevious); }

  std::vector<Call> calls;

private:
  ModelRequireFailedFunc mPrevious;
};

TEST(NameWithAbbreviationTest, ComparesNameAndAbbreviation)
{
  const NameWithAbbreviation nameOnly("Frequency");
  EXPECT_EQ(nameOnly.name(), "Frequency");
  EXPECT_EQ(nameOnly.abbreviation(), std::nullopt);
  EXPECT_EQ(nameOnly, NameWithAbbreviation(std::string("Frequency")));
  EXPECT_NE(nameOnly, NameWithAbbreviation("Frequency", "Freq"));
  EXPECT_EQ(NameWithAbbreviation("Frequency", "Freq").abbreviation(), "Freq");
}

TEST(SegmentTest, FlatSegmentsOfEachIntervalKind)
{
  const BoundedSegment flat(Beats(1.0), Beats(2.0), 0.5);
  EXPECT_EQ(flat.startValue, 0.5);
  EXPECT_EQ(flat.endValue, 0.5);
  EXPECT_EQ(makeFlatSegment(time::BoundedBeatTimeInterval{Beats(1.0), Beats(2.0)}, 0.5), Segment(flat));
  EXPECT_EQ(makeFlatSegment(time::LeftBoundedBeatTimeInterval{Beats(4.0)}, 1.0),
            Segment(LeftBoundedSegment{Beats(4.0), 1.0}));
  EXPECT_EQ(makeFlatSegment(time::RightBoundedBeatTimeInterval{Beats(3.0)}, 2.0),
            Segment(RightBoundedSegment{Beats(3.0), 2.0}));
}

class ComponentLookupTest : public ::testing::Test
{
protected:
  stage::StageDocument doc;
  stage::Stage& stage = doc.stage();
};

TEST_F(ComponentLookupTest, FindsTheComponentOfAClassOrOfADerivedClass)
{
  stage::Track& track = stage::addTrack(stage, TrackType::kPlayerTrack);
  const stage::Device& mixer = track.mMixer;
  EXPECT_NE(dynamic_cast<const stage::Sends*>(&mixer.component<stage::Sends>()), nullptr);
  // The mixer parameters are found as their base class too.
  EXPECT_EQ(&mixer.component<stage::ParametersBase>(), &mixer.component<stage::MixerParameters>());
  EXPECT_EQ(mixer.findComponent<stage::Send>(), mixer.mComponents.end());
}

TEST_F(ComponentLookupTest, SkipsComponentsRemovedInThePendingChangeAndSeesAddedOnes)
{
  stage::Track& track = stage::addTrack(stage, TrackType::kPlayerTrack);
  doc.commit();
  auto& components = track.mMixer.mComponents;
  components.erase(track.mMixer.findComponent<stage::Sends>());
  EXPECT_EQ(track.mMixer.findComponent<stage::Sends>(), components.end());
  components.emplace<stage::Sends>();
  EXPECT_NE(track.mMixer.findComponent<stage::Sends>(), components.end());
  EXPECT_TRUE(track.mMixer.findComponent<stage::Sends>().added());
  doc.document().revert();
}

TEST_F(ComponentLookupTest, AMissingComponentFailsTheRequirementThroughTheHook)
{
  stage::Track& track = stage::addTrack(stage, TrackType::kPlayerTrack);
  doc.commit();
  track.mMixer.mComponents.erase(track.mMixer.findComponent<stage::Sends>());
  ThrowingRequireHook hook;
  EXPECT_THROW(sends<stage::Sends>(track), std::runtime_error);
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls[0].expression, "iComponent != mComponents.end()");
  EXPECT_EQ(hook.calls[0].details, std::nullopt);
  EXPECT_NE(hook.calls[0].file.find("ComponentLookup"), std::string::npos);
  doc.document().revert();
}

TEST_F(ComponentLookupTest, AHookThatReturnsDoesNotGetAReferenceToNothing)
{
  const ModelRequireFailedFunc previous =
      setModelRequireFailedFunc([](const std::string&, const std::optional<std::string>&, const char*, int) {});
  const stage::Device device;
  EXPECT_THROW(device.component<stage::Sends>(), std::logic_error);
  setModelRequireFailedFunc(previous);
}

using ComponentLookupDeathTest = ComponentLookupTest;

TEST_F(ComponentLookupDeathTest, AMissingComponentWithoutHookIsFatal)
{
  const stage::Device device;
  VANTREL_EXPECT_ASSERTION_DEATH(device.component<stage::Sends>(),
                                 "Model requirement violation: iComponent != mComponents.end\\(\\)");
}

TEST_F(ComponentLookupTest, SendsAndSoloReachTracksChainsAndDevicesThroughTheirMixer)
{
  stage::Track& soloed = stage::addTrack(stage, TrackType::kPlayerTrack, 1.0, 2);
  const stage::Track& quiet = stage::addTrack(stage, TrackType::kPlayerTrack, 0.0, 1);
  stage::RackChain& chain = *stage.mChains.emplace(stage.mChains.end());
  chain.mMixer.mComponents.emplace<stage::MixerParameters>();
  chain.mMixer.mComponents.emplace<stage::Sends>();
  EXPECT_EQ(&sends<stage::Sends>(soloed), &soloed.mMixer.component<stage::Sends>().mSends);
  EXPECT_EQ(ConstArrayRef<stage::Send>(sends<stage::Sends>(quiet)).size(), 1u);
  EXPECT_EQ(&sends<stage::Sends>(chain), &chain.mMixer.component<stage::Sends>().mSends);
  EXPECT_TRUE(isSoloed<stage::MixerParameters>(soloed));
  EXPECT_TRUE(isSoloed<stage::MixerParameters>(soloed.mMixer));
  EXPECT_FALSE(isSoloed<stage::MixerParameters>(quiet));
  EXPECT_FALSE(isSoloed<stage::MixerParameters>(chain));
}

TEST_F(ComponentLookupTest, SoloingStatesMuteTheOthersOnlyWhenOneIsSoloed)
{
  struct Case
  {
    const char* name;
    std::vector<double> solos;
    std::vector<SoloingState> expected;
  };
  const Case cases[] = {
      {"one soloed",
       {1.0, 0.0, 0.0},
       {SoloingState::kSoloed, SoloingState::kMutedViaSolo, SoloingState::kMutedViaSolo}},
      {"none soloed", {0.0, 0.0}, {SoloingState::kNone, SoloingState::kNone}},
      {"no tracks", {}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    stage::StageDocument local;
    for (double solo : c.solos)
      stage::addTrack(local.stage(), TrackType::kPlayerTrack, solo);
    const ConstArrayRef<stage::Track> tracks(local.stage().mTracks);
    const SoloingStates states =
        detail::soloingStates<stage::MixerParameters>(std::ranges::subrange(tracks.begin(), tracks.end()));
    EXPECT_EQ(std::vector<SoloingState>(states.begin(), states.end()), c.expected);
    local.document().revert();
  }
}

TEST_F(ComponentLookupTest, SoloingStatesSkipRemovedTracks)
{
  stage::addTrack(stage, TrackType::kPlayerTrack, 1.0);
  stage::addTrack(stage, TrackType::kPlayerTrack, 0.0);
  doc.commit();
  stage.mTracks.erase(stage.mTracks.begin());
  const ConstArrayRef<stage::Track> tracks(stage.mTracks);
  const auto states = detail::soloingStates<stage::MixerParameters>(tracks);
  EXPECT_EQ(std::vector<SoloingState>(states.begin(), states.end()), std::vector{SoloingState::kNone});
  doc.document().revert();
}

class ArrayViewTest : public ComponentLookupTest
{
protected:
  // Tracks a, b, c committed, then b erased: [a, b (removed), c].
  void SetUp() override
  {
    a = &stage::addTrack(stage, TrackType::kMasterTrack);
    b = &stage::addTrack(stage, TrackType::kPlayerTrack);
    c = &stage::addTrack(stage, TrackType::kReturnTrack);
    doc.commit();
    stage.mTracks.erase(std::next(stage.mTracks.begin()));
  }
  void TearDown() override { doc.document().revert(); }

  stage::Track* a = nullptr;
  stage::Track* b = nullptr;
  stage::Track* c = nullptr;
};

TEST_F(ArrayViewTest, CountsIndexesAndIteratesOnlyElementsThatAreNotRemoved)
{
  const ArrayRef<stage::Track> view(stage.mTracks);
  const ConstArrayRef<stage::Track> constView(view);
  EXPECT_EQ(view.size(), 2u);
  EXPECT_EQ(constView.size(), 2u);
  EXPECT_EQ(&view[0], a);
  EXPECT_EQ(&view[1], c);
  EXPECT_EQ(&constView[1], c);
  std::vector<const stage::Track*> walked;
  for (const stage::Track& track : constView)
    walked.push_back(&track);
  EXPECT_EQ(walked, (std::vector<const stage::Track*>{a, c}));

  const ConstArrayRef<stage::Track, arrayref_detail::RawFlipIteratorTrait> raw(stage.mTracks);
  EXPECT_EQ(raw.size(), 3u);
}

TEST_F(ArrayViewTest, StepsBackOverRemovedEntriesButStopsAtTheFirstEntry)
{
  auto it = makeNonremovedElementIteratorEnd(stage.mTracks);
  --it;
  EXPECT_EQ(&*it, c);
  --it;
  EXPECT_EQ(&*it, a);
  it += 1;
  EXPECT_EQ(&*it, c);
  EXPECT_EQ(it - 1, makeNonremovedElementIteratorBegin(stage.mTracks));

  // [a (removed), b]: stepping back from b lands on the removed first entry.
  doc.document().revert();
  stage.mTracks.erase(stage.mTracks.begin());
  auto second = makeNonremovedElementIteratorBegin(stage.mTracks);
  EXPECT_EQ(&*second, b);
  --second;
  EXPECT_EQ(&*second, a);
}

TEST_F(ArrayViewTest, FirstReturnSkipsRemovedEntries)
{
  const ConstArrayRef<stage::Track> view(stage.mTracks);
  EXPECT_EQ(&*firstReturn(view.begin(), view.end()), c);
  EXPECT_EQ(firstReturn(view.begin(), std::next(view.begin())), std::next(view.begin()));

  doc.document().revert();
  // [player, player, return (removed), return]
  stage::StageDocument local;
  stage::Stage& other = local.stage();
  stage::addTrack(other, TrackType::kPlayerTrack);
  stage::addTrack(other, TrackType::kPlayerTrack);
  stage::addTrack(other, TrackType::kReturnTrack);
  stage::Track& last = stage::addTrack(other, TrackType::kReturnTrack);
  local.commit();
  other.mTracks.erase(std::prev(other.mTracks.end(), 2));
  EXPECT_EQ(
      &*firstReturn(makeNonremovedElementIteratorBegin(other.mTracks), makeNonremovedElementIteratorEnd(other.mTracks)),
      &last);
  local.document().revert();
}

TEST_F(ComponentLookupTest, FirstReturnFindsReturnChains)
{
  for (RackChainType type : {RackChainType::kDrumRackChain, RackChainType::kDrumRackReturnChain})
    stage.mChains.emplace(stage.mChains.end())->mType = type;
  const auto begin = makeNonremovedElementIteratorBegin(std::as_const(stage.mChains));
  const auto end = makeNonremovedElementIteratorEnd(std::as_const(stage.mChains));
  EXPECT_EQ(firstReturn(begin, end), std::next(begin));
}

TEST_F(ArrayViewTest, ReserveCountsEntriesThatAreNotRemoved)
{
  stage::addTrack(stage, TrackType::kPlayerTrack);
  // Three entries committed, one removed, one added: room for three is enough.
  std::vector<int> vector;
  detail::reserveIfPossible(ConstArrayRef<stage::Track, arrayref_detail::RawFlipIteratorTrait>(stage.mTracks), vector);
  EXPECT_EQ(vector.capacity(), 3u);

  stage::StageDocument local;
  stage::addTrack(local.stage(), TrackType::kPlayerTrack);
  stage::addTrack(local.stage(), TrackType::kPlayerTrack);
  stage::addTrack(local.stage(), TrackType::kPlayerTrack);
  local.commit();
  local.stage().mTracks.erase(local.stage().mTracks.begin());
  stage::addTrack(local.stage(), TrackType::kPlayerTrack);
  std::vector<int> other;
  detail::reserveIfPossible(ConstArrayRef<stage::Track, arrayref_detail::RawFlipIteratorTrait>(local.stage().mTracks),
                            other);
  EXPECT_EQ(other.capacity(), 3u);
  local.document().revert();

  std::vector<int> unchanged;
  detail::reserveIfPossible(ConstArrayRef<stage::Track, arrayref_detail::RawFlipIteratorTrait>(local.stage().mTracks),
                            unchanged);
  EXPECT_EQ(unchanged.capacity(), 3u);
}

using ArrayViewDeathTest = ArrayViewTest;

TEST_F(ArrayViewDeathTest, IndexingPastTheElementsThatAreNotRemovedIsFatal)
{
  const ArrayRef<stage::Track> view(stage.mTracks);
  VANTREL_EXPECT_ASSERTION_DEATH(view[2], "iElement != end\\(\\)");
  VANTREL_EXPECT_ASSERTION_DEATH(static_cast<void>(ConstArrayRef<stage::Track>(view)[2]), "iElement != end\\(\\)");
}

TEST_F(ComponentLookupTest, ResolveObjectRefAnswersNullForMissingRemovedOrMistypedTargets)
{
  stage::Track& track = stage::addTrack(stage, TrackType::kPlayerTrack);
  stage.mFocus = &track;
  doc.commit();
  EXPECT_EQ(resolveObjectRef(stage.mFocus), &track);

  stage.mTracks.erase(stage.mTracks.begin());
  EXPECT_EQ(resolveObjectRef(stage.mFocus), nullptr);
  doc.document().revert();

  // A Ref of another class's object, as a peer could send.
  stage.mFocus.impl_internal_set(track.mMixer.ref());
  EXPECT_EQ(resolveObjectRef(stage.mFocus), nullptr);
  stage.mFocus.impl_internal_set(flip::Ref::make(99, 99, 99));
  EXPECT_EQ(resolveObjectRef(stage.mFocus), nullptr);
  doc.document().revert();
}

TEST_F(ComponentLookupTest, CloneIsAnUnboundCopyThatChangesIndependently)
{
  stage::Track& track = stage::addTrack(stage, TrackType::kReturnTrack, 1.0, 2);
  track.mMixer.mName = "Bus";
  doc.commit();

  stage::Track copy = clone(track, stage::stageModel());
  EXPECT_FALSE(copy.is_bound());
  EXPECT_EQ(copy.trackType(), TrackType::kReturnTrack);
  EXPECT_EQ(std::string(copy.mMixer.mName), "Bus");
  EXPECT_EQ(ConstArrayRef<stage::Send>(sends<stage::Sends>(copy)).size(), 2u);
  EXPECT_TRUE(isSoloed<stage::MixerParameters>(copy));

  copy.mMixer.component<stage::MixerParameters>().mSolo.mValue = 0.0;
  copy.mMixer.mName = "Other";
  EXPECT_TRUE(isSoloed<stage::MixerParameters>(track));
  EXPECT_EQ(std::string(track.mMixer.mName), "Bus");
}

// A handle that points into the document, as the bridge hands them out.
struct Handle
{
  flip::Type* value = nullptr;
};

TEST_F(ComponentLookupTest, WeakPtrRegistryDropsDeadHandlesAndNullsHandlesOfRemovedValues)
{
  stage::Track& kept = stage::addTrack(stage, TrackType::kPlayerTrack);
  stage::Track& erased = stage::addTrack(stage, TrackType::kPlayerTrack);
  doc.commit();

  WeakPtrRegistry registry;
  auto dead = std::make_shared<Handle>(Handle{&kept});
  auto ofErased = std::make_shared<Handle>(Handle{&erased});
  auto valid = std::make_shared<Handle>(Handle{&kept});
  registry.add(dead, &Handle::value);
  registry.add(ofErased, &Handle::value);
  registry.add(valid, &Handle::value);
  dead.reset();
  stage.mTracks.erase(std::next(stage.mTracks.begin()));

  registry.update();
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(ofErased->value, nullptr);
  EXPECT_EQ(valid->value, &kept);
  doc.commit();
}

} // namespace
