#include "FlipModelLibTestHelpers.h"

#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/Traversal.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace flip_model_test;
using vantrel::flip_model::forEachValue;
using vantrel::flip_model::traverse;
using vantrel::flip_model::TraversalContext;
using vantrel::flip_model::TraversalOrder;
using vantrel::flip_model::TraversalScope;

// "/member" for a member, "#position" for an element, from the start down.
std::string pathOf(const TraversalContext& context)
{
  if (context.parentContext() == nullptr)
    return "";
  const std::string parent = pathOf(*context.parentContext());
  if (context.isMember())
    return parent + "/" + std::string(context.memberName());
  return parent + "#" + std::to_string(context.position());
}

std::vector<std::string> pathsOf(flip::Type& value, TraversalOrder order, TraversalScope scope)
{
  std::vector<std::string> paths;
  forEachValue(value, order, scope, [&](flip::Type&, const TraversalContext& context)
               { paths.push_back(pathOf(context)); });
  return paths;
}

// Shows every value, removed ones included, and records what it was shown.
struct RecordingVisitor
{
  struct Seen
  {
    flip::Type* value;
    std::string path;
    bool added;
    bool removed;
    bool resident;
  };

  bool enter(flip::Type& value, const TraversalContext& context)
  {
    seen.push_back({&value, pathOf(context), context.added(), context.removed(), context.resident()});
    return true;
  }

  std::vector<Seen> seen;
};

class TraversalTest : public ::testing::Test
{
protected:
  TraversalTest() : document(studioModel(), 1, 1, 1), studio(document.root<Studio>()) {}

  // Racks of knobs valued rack * 10 + knob, committed.
  void buildRacks(int racks, int knobs)
  {
    for (int r = 0; r < racks; ++r)
    {
      auto& rack = *studio.mRacks.emplace(studio.mRacks.end(), "rack" + std::to_string(r));
      for (int k = 0; k < knobs; ++k)
        rack.mKnobs.emplace(rack.mKnobs.end(), r * 10.0 + k);
    }
    document.commit();
  }

  void eraseKnob(Knob& knob)
  {
    auto& knobs = dynamic_cast<flip::Array<Knob>&>(*knob.impl_parent_ptr());
    for (auto it = knobs.begin(); it != knobs.end(); ++it)
      if (&*it == &knob && !it.removed())
      {
        knobs.erase(it);
        return;
      }
  }

  Rack& rack(size_t index) { return *presentElements(studio.mRacks).at(index); }
  Knob& knob(size_t rackIndex, size_t index) { return *presentElements(rack(rackIndex).mKnobs).at(index); }

  flip::Document document;
  Studio& studio;
};

TEST_F(TraversalTest, WalksMembersInDeclarationOrderAndElementsInIterationOrder)
{
  auto& rackA = *studio.mRacks.emplace(studio.mRacks.end(), "a");
  rackA.mKnobs.emplace(rackA.mKnobs.end(), 1.0);
  rackA.mSpares.emplace(2.0);
  studio.mNamed.emplace(flip::KeyBlob(std::string("x")), 3.0);
  studio.mMaster.reset("m");
  document.commit();

  const std::vector<std::string> parentsFirst{
      "",
      "/mTempo",
      "/mMain",
      "/mMain/mValue",
      "/mRacks",
      "/mRacks#0",
      "/mRacks#0/mName",
      "/mRacks#0/mKnobs",
      "/mRacks#0/mKnobs#0",
      "/mRacks#0/mKnobs#0/mValue",
      "/mRacks#0/mSpares",
      "/mRacks#0/mSpares#0",
      "/mRacks#0/mSpares#0/mValue",
      "/mNamed",
      "/mNamed#0",
      "/mNamed#0/mValue",
      "/mMaster",
      "/mMaster#0",
      "/mMaster#0/mName",
      "/mMaster#0/mKnobs",
      "/mMaster#0/mSpares",
      "/mPing",
  };
  const std::vector<std::string> childrenFirst{
      "/mTempo",
      "/mMain/mValue",
      "/mMain",
      "/mRacks#0/mName",
      "/mRacks#0/mKnobs#0/mValue",
      "/mRacks#0/mKnobs#0",
      "/mRacks#0/mKnobs",
      "/mRacks#0/mSpares#0/mValue",
      "/mRacks#0/mSpares#0",
      "/mRacks#0/mSpares",
      "/mRacks#0",
      "/mRacks",
      "/mNamed#0/mValue",
      "/mNamed#0",
      "/mNamed",
      "/mMaster#0/mName",
      "/mMaster#0/mKnobs",
      "/mMaster#0/mSpares",
      "/mMaster#0",
      "/mMaster",
      "/mPing",
      "",
  };
  EXPECT_EQ(pathsOf(studio, TraversalOrder::parentsFirst, TraversalScope::everything), parentsFirst);
  EXPECT_EQ(pathsOf(studio, TraversalOrder::childrenFirst, TraversalScope::everything), childrenFirst);
  // Nothing changed since the commit.
  EXPECT_TRUE(pathsOf(studio, TraversalOrder::parentsFirst, TraversalScope::changedPart).empty());
}

TEST_F(TraversalTest, TheChangedPartIsOnlyThePathToTheChangeChildrenFirst)
{
  buildRacks(3, 3);
  knob(1, 2).mValue = 0.5;

  EXPECT_EQ(pathsOf(studio, TraversalOrder::childrenFirst, TraversalScope::changedPart),
            (std::vector<std::string>{"/mRacks#1/mKnobs#2/mValue", "/mRacks#1/mKnobs#2", "/mRacks#1/mKnobs",
                                      "/mRacks#1", "/mRacks", ""}));
  EXPECT_EQ(pathsOf(studio, TraversalOrder::parentsFirst, TraversalScope::changedPart),
            (std::vector<std::string>{"", "/mRacks", "/mRacks#1", "/mRacks#1/mKnobs", "/mRacks#1/mKnobs#2",
                                      "/mRacks#1/mKnobs#2/mValue"}));

  // The unchanged racks and knobs are never shown to the visitor.
  RecordingVisitor visitor;
  traverse(studio, visitor, TraversalScope::changedPart);
  for (const auto& seen : visitor.seen)
  {
    SCOPED_TRACE(seen.path);
    EXPECT_TRUE(seen.path.rfind("/mRacks#", 0) != 0 || seen.path.rfind("/mRacks#1", 0) == 0);
    EXPECT_TRUE(seen.path.rfind("/mRacks#1/mKnobs#", 0) != 0 || seen.path.rfind("/mRacks#1/mKnobs#2", 0) == 0);
  }
}

TEST_F(TraversalTest, AMovedElementIsMetOnlyInTheContainerItEntered)
{
  buildRacks(2, 2);
  Knob& moved = knob(0, 0);
  rack(1).mKnobs.splice(rack(1).mKnobs.end(), rack(0).mKnobs, rack(0).mKnobs.begin());
  Knob& erased = knob(0, 0);
  eraseKnob(erased);

  for (const auto scope : {TraversalScope::everything, TraversalScope::changedPart})
  {
    SCOPED_TRACE(scope == TraversalScope::everything ? "everything" : "changed part");
    RecordingVisitor visitor;
    traverse(studio, visitor, scope);
    std::vector<RecordingVisitor::Seen> movedSeen;
    std::vector<RecordingVisitor::Seen> erasedSeen;
    for (const auto& seen : visitor.seen)
    {
      if (seen.value == &moved)
        movedSeen.push_back(seen);
      if (seen.value == &erased)
        erasedSeen.push_back(seen);
    }
    ASSERT_EQ(movedSeen.size(), 1u);
    EXPECT_EQ(movedSeen[0].path, "/mRacks#1/mKnobs#2");
    EXPECT_TRUE(movedSeen[0].added);
    // An erased element is shown, as removed, to a visitor that asks for it.
    ASSERT_EQ(erasedSeen.size(), 1u);
    EXPECT_TRUE(erasedSeen[0].removed);
    EXPECT_FALSE(erasedSeen[0].resident);
  }

  // Walks of present values leave the erased knob out, and meet the moved one once.
  size_t movedCount = 0;
  forEachValue(studio, TraversalOrder::parentsFirst, TraversalScope::changedPart,
               [&](flip::Type& value, const TraversalContext&)
               {
                 EXPECT_NE(&value, &erased);
                 movedCount += &value == &moved ? 1 : 0;
               });
  EXPECT_EQ(movedCount, 1u);
}

TEST_F(TraversalTest, PositionsCountedWhenAskedMatchTheWholeWalk)
{
  buildRacks(1, 5);
  eraseKnob(knob(0, 0));
  knob(0, 1).mValue = 0.25;
  knob(0, 3).mValue = 0.75;

  const auto positionsIn = [&](TraversalScope scope)
  {
    RecordingVisitor visitor;
    traverse(studio, visitor, scope);
    std::map<flip::Type*, std::string> paths;
    for (const auto& seen : visitor.seen)
      paths[seen.value] = seen.path;
    return paths;
  };
  const auto whole = positionsIn(TraversalScope::everything);
  const auto changed = positionsIn(TraversalScope::changedPart);
  EXPECT_LT(changed.size(), whole.size());
  for (const auto& [value, path] : changed)
  {
    SCOPED_TRACE(path);
    ASSERT_EQ(whole.count(value), 1u);
    EXPECT_EQ(whole.at(value), path);
  }
  // The erased first entry still counts: the changed knobs sit at 2 and 4.
  EXPECT_EQ(changed.at(&knob(0, 1)), "/mRacks#0/mKnobs#2");
  EXPECT_EQ(changed.at(&knob(0, 3)), "/mRacks#0/mKnobs#4");
}

TEST_F(TraversalTest, AnAttachingObserverSeesTheWholeTreeAsTheChangedPart)
{
  buildRacks(2, 3);
  // Less the message, which holds nothing to see.
  const size_t whole = pathsOf(studio, TraversalOrder::parentsFirst, TraversalScope::everything).size() - 1;
  size_t seenWhileAttaching = 0;
  flip::DocumentObserverLambda<Studio> observer(
      [&](Studio& root)
      { seenWhileAttaching = pathsOf(root, TraversalOrder::parentsFirst, TraversalScope::changedPart).size(); });
  document.impl_add(observer);
  EXPECT_EQ(seenWhileAttaching, whole);
  document.impl_remove(observer);
}

} // namespace
