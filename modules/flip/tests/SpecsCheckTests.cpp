#include "ContainerModel.h"
#include "TestModel.h"
#include "detail/SpecsCheck.h"
#include "flip/Document.h"
#include "flip/Transaction.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <stdexcept>
#include <typeinfo>

namespace
{

using namespace flip_test;

class ConformanceChecks : public DocumentFixture
{
};

TEST_F(ConformanceChecks, TheConformanceHookLeavesListsAndDocumentUnchanged)
{
  std::list<flip::Transaction> pushed{flip::Transaction(1, 2, 3)};
  pushed.front().push_int64_set(root.mValue.ref(), 1, 0, 1);
  const std::list<flip::Transaction> stacked;
  root.mValue = 4;
  flip::specs_check_tx_push_stack(pushed, stacked);
  EXPECT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed.front().opcodes().size(), 1u);
  EXPECT_EQ(root.mValue, 4);
}

TEST_F(ConformanceChecks, TheWalksVisitTheTreeAndRefuseARootThatIsNotAnObject)
{
  flip::SpecsCheck check(root, true);
  check.process();
  EXPECT_TRUE(check.max_refs().empty()) << "members of objects contribute nothing";
  flip::specs_check_recursive(root);

  flip::SpecsCheck scalar(root.mValue, false);
  EXPECT_THROW(scalar.process(), std::bad_cast);
  EXPECT_EQ(&flip::SpecsCheck::top_level_object(root.mNode.mLeaf.mInt), &root);
}

// Elements of user 5, actor 7 in every kind of container, one level nested.
class ContainerConformanceChecks : public ::testing::Test
{
protected:
  ContainerConformanceChecks() : document(shelfModel(), 5, 0, 7), shelf(document.root<Shelf>()) {}

  flip::Document document;
  Shelf& shelf;
};

TEST_F(ContainerConformanceChecks, TheWalkRecordsTheHighestElementNumberOfEveryContainerKind)
{
  shelf.mList.emplace(shelf.mList.end(), 1);
  shelf.mBag.emplace(2);
  shelf.mIndex.emplace(flip::KeyBlob("k"), 3);
  auto box = shelf.mBoxes.emplace(shelf.mBoxes.end());
  box->mItems.emplace(box->mItems.end(), 4);
  document.commit();
  const flip::Ref nested = box->mItems.begin()->ref();
  // A removed element and a moved one are still visited until the commit.
  shelf.mBag.erase(shelf.mBag.begin());
  shelf.mOther.splice(shelf.mOther.end(), shelf.mList, shelf.mList.begin());

  uint64_t highest = 0;
  for (const flip::Ref& ref :
       {shelf.mList.begin()->ref(), shelf.mBag.begin()->ref(), shelf.mIndex.begin()->ref(), box->ref(), nested})
    highest = std::max(highest, ref.count());
  EXPECT_EQ(highest, nested.count()) << "the nested element was made last";

  for (const bool synced : {true, false})
  {
    SCOPED_TRACE(synced);
    flip::SpecsCheck check(shelf, synced);
    check.process();
    const std::map<std::pair<uint64_t, uint64_t>, uint64_t> expected{{{5, 7}, highest}};
    EXPECT_EQ(check.max_refs(), expected);
  }
}

TEST_F(ContainerConformanceChecks, AnEmptyContainerTreeRecordsNothing)
{
  flip::SpecsCheck check(shelf, true);
  check.process();
  EXPECT_TRUE(check.max_refs().empty());
}

TEST_F(ContainerConformanceChecks, TheFreeWalksVisitAddedRemovedAndMovingElementsWithoutChangingThem)
{
  auto box = shelf.mBoxes.emplace(shelf.mBoxes.end());
  box->mItems.emplace(box->mItems.end(), 4);
  shelf.mIndex.emplace(flip::KeyBlob("k"), 3);
  shelf.mList.emplace(shelf.mList.end(), 1);
  shelf.mList.emplace(shelf.mList.end(), 2);
  document.commit();
  shelf.mIndex.emplace(flip::KeyBlob("k"), 5); // the old element of "k" is removed, the new one added
  shelf.mList.splice(shelf.mList.end(), shelf.mList, shelf.mList.begin());
  shelf.mBoxes.erase(shelf.mBoxes.begin());
  shelf.mBag.emplace(6);

  const flip::Transaction before = [&]
  {
    flip::Transaction tx;
    shelf.make(tx);
    return tx;
  }();
  flip::specs_check_recursive(shelf);
  flip::specs_check_object_state(shelf.mIndex);
  flip::specs_check_object_state(shelf.mList);
  flip::specs_check_object_state_added_recursive(shelf.mBag);
  flip::specs_check_object_state_removed_recursive(static_cast<flip::Type&>(shelf.mBoxes));

  flip::Transaction after;
  shelf.make(after);
  EXPECT_TRUE(after.equal(before)) << "the walks change nothing";
  EXPECT_EQ(valuesOf(shelf.mIndex), (std::vector<int64_t>{5}));
}

TEST_F(ContainerConformanceChecks, TheTopLevelObjectClimbsThroughMapsButStopsAtArraysAndCollections)
{
  auto item = shelf.mIndex.emplace(flip::KeyBlob("k"), 3);
  EXPECT_EQ(&flip::SpecsCheck::top_level_object(item->mValue), &shelf);
  auto listed = shelf.mList.emplace(shelf.mList.end(), 1);
  EXPECT_EQ(&flip::SpecsCheck::top_level_object(listed->mValue), &*listed);
  auto bagged = shelf.mBag.emplace(2);
  EXPECT_EQ(&flip::SpecsCheck::top_level_object(bagged->mValue), &*bagged);
}

TEST(ScopeUtilities, AGuardLowersTheFlagThatActivateRaisedAlsoOnAnException)
{
  bool flag = false;
  try
  {
    flip::ScopeActivate activate(flag);
    flip::ScopeGuard guard([&] { flag = false; });
    EXPECT_TRUE(flag);
    throw std::runtime_error("leave");
  }
  catch (const std::runtime_error&)
  {
  }
  EXPECT_FALSE(flag);
}

} // namespace
