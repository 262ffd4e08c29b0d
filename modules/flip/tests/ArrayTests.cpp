// Arrays: positions made between neighbours, erased entries kept until the
// commit, moves held by two entries, and the opcodes each change records.

#include "ContainerModel.h"
#include "TestModel.h"
#include "flip/Document.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>

namespace
{

using namespace flip_test;

class ArrayTest : public ::testing::Test
{
protected:
  ArrayTest() : document(shelfModel(), 1, 1, 1), shelf(document.root<Shelf>()) {}

  // Appends items with the given values and commits.
  void fill(flip::Array<Item>& array, std::initializer_list<int64_t> values)
  {
    for (const int64_t value : values)
      array.emplace(array.end(), value);
    document.commit();
  }

  flip::Document document;
  Shelf& shelf;
};

TEST_F(ArrayTest, EmplaceKeepsTheOrderOfPositionsWithoutRenumbering)
{
  fill(shelf.mList, {1, 3});
  const auto firstKey = shelf.mList.begin().key();
  shelf.mList.emplace(std::next(shelf.mList.begin()), 2);
  shelf.mList.emplace(shelf.mList.begin(), 0);
  EXPECT_EQ(valuesOf(shelf.mList), (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(std::next(shelf.mList.begin()).key(), firstKey);
  EXPECT_TRUE(flip::KeyFloat::zero < shelf.mList.begin().key());
}

TEST_F(ArrayTest, AnErasedEntryIsVisitedAsRemovedUntilTheCommit)
{
  fill(shelf.mList, {1, 2, 3});
  auto it = shelf.mList.erase(std::next(shelf.mList.begin()));
  EXPECT_EQ(it->mValue, 3);
  size_t visited = 0;
  size_t removed = 0;
  for (auto entry = shelf.mList.gbegin(); entry != shelf.mList.gend(); ++entry)
  {
    ++visited;
    removed += entry.removed() ? 1 : 0;
  }
  EXPECT_EQ(visited, 3u);
  EXPECT_EQ(removed, 1u);
  const auto tx = document.commit();
  ASSERT_EQ(tx.opcodes().size(), 2u) << "the value reset, then the erase";
  EXPECT_EQ(tx.opcodes().front().kind(), flip::Opcode::int64_set);
  EXPECT_EQ(tx.opcodes().back().kind(), flip::Opcode::array_erase);
  EXPECT_EQ(std::distance(shelf.mList.begin(), shelf.mList.end()), 2);
}

TEST_F(ArrayTest, ErasingAnElementAddedInTheSameChangesLeavesNoOpcode)
{
  fill(shelf.mList, {});
  auto it = shelf.mList.emplace(shelf.mList.end(), 4);
  shelf.mList.erase(it);
  EXPECT_EQ(shelf.mList.begin(), shelf.mList.end());
  EXPECT_TRUE(document.commit().empty());
}

TEST_F(ArrayTest, AMoveIsOneOpcodeAndTheElementIsVisitedTwiceBeforeTheCommit)
{
  fill(shelf.mList, {1, 2});
  Item& moving = *shelf.mList.begin();
  const flip::Ref ref = moving.ref();
  auto moved = shelf.mOther.splice(shelf.mOther.end(), shelf.mList, shelf.mList.begin());
  EXPECT_EQ(&*moved, &moving);
  EXPECT_TRUE(shelf.mList.begin().removed());
  EXPECT_TRUE(moved.added());
  EXPECT_TRUE(moving.resident());
  EXPECT_TRUE(moving.changed()) << "its parent differs from the one at the last commit";
  moving.mValue = 7;
  const auto tx = document.commit();
  ASSERT_EQ(tx.opcodes().size(), 2u);
  const auto& move = tx.opcodes().front();
  EXPECT_EQ(move.kind(), flip::Opcode::array_move);
  EXPECT_EQ(move.ref(), shelf.mOther.ref());
  EXPECT_EQ(move.src_ref(), shelf.mList.ref());
  EXPECT_EQ(tx.opcodes().back().kind(), flip::Opcode::int64_set);
  EXPECT_EQ(valuesOf(shelf.mList), (std::vector<int64_t>{2}));
  EXPECT_EQ(valuesOf(shelf.mOther), (std::vector<int64_t>{7}));
  EXPECT_EQ(shelf.mOther.begin()->ref(), ref);
}

TEST_F(ArrayTest, TwoMovesBeforeACommitAreOneMoveFromTheFirstPlace)
{
  fill(shelf.mList, {1});
  const auto firstKey = shelf.mList.begin().key();
  shelf.mOther.splice(shelf.mOther.end(), shelf.mList, shelf.mList.begin());
  shelf.mList.splice(shelf.mList.end(), shelf.mOther, shelf.mOther.begin());
  const auto tx = document.commit();
  ASSERT_EQ(tx.opcodes().size(), 1u);
  EXPECT_EQ(tx.opcodes().front().ref(), shelf.mList.ref());
  EXPECT_EQ(tx.opcodes().front().src_ref(), shelf.mList.ref());
  EXPECT_EQ(flip::detail::to_key(tx.opcodes().front().src_key().array_key), firstKey);
}

TEST_F(ArrayTest, AMovedElementErasedAtItsNewPlaceIsOneEraseAtItsOldKey)
{
  fill(shelf.mList, {1});
  const auto key = shelf.mList.begin().key();
  auto moved = shelf.mOther.splice(shelf.mOther.end(), shelf.mList, shelf.mList.begin());
  shelf.mOther.erase(moved);
  const auto tx = document.commit();
  ASSERT_EQ(tx.opcodes().size(), 2u);
  EXPECT_EQ(tx.opcodes().back().kind(), flip::Opcode::array_erase);
  EXPECT_EQ(tx.opcodes().back().ref(), shelf.mList.ref());
  EXPECT_EQ(flip::detail::to_key(tx.opcodes().back().key().array_key), key);
}

TEST_F(ArrayTest, SplicingAnElementOntoItsOwnPlaceChangesNothing)
{
  fill(shelf.mList, {1, 2});
  auto first = shelf.mList.begin();
  EXPECT_EQ(shelf.mList.splice(first, shelf.mList, first), first);
  EXPECT_EQ(shelf.mList.splice(std::next(first), shelf.mList, first), first);
  EXPECT_TRUE(document.commit().empty());
}

TEST_F(ArrayTest, RevertAfterAMoveGivesTheElementBackToItsPlace)
{
  fill(shelf.mList, {1, 2});
  Item& moving = *shelf.mList.begin();
  shelf.mOther.splice(shelf.mOther.end(), shelf.mList, shelf.mList.begin());
  document.revert();
  EXPECT_EQ(valuesOf(shelf.mList), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(shelf.mOther.begin(), shelf.mOther.end());
  EXPECT_EQ(&*shelf.mList.begin(), &moving);
  EXPECT_TRUE(moving.impl_is_sole_owner());
  EXPECT_TRUE(document.commit().empty());
}

TEST_F(ArrayTest, RevertAfterAnEraseBringsTheCommittedValuesBack)
{
  fill(shelf.mList, {5});
  shelf.mList.erase(shelf.mList.begin());
  document.revert();
  EXPECT_EQ(valuesOf(shelf.mList), (std::vector<int64_t>{5}));
  EXPECT_TRUE(shelf.mList.begin().resident());
}

TEST_F(ArrayTest, AssignCopiesTheElementsInOrderUnderNewKeys)
{
  fill(shelf.mList, {1, 2, 3});
  shelf.mOther.assign(shelf.mList);
  EXPECT_EQ(valuesOf(shelf.mOther), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_NE(shelf.mOther.begin().key(), shelf.mList.begin().key());
  EXPECT_NE(shelf.mOther.begin()->ref(), shelf.mList.begin()->ref());
}

TEST_F(ArrayTest, InsertTakesTheDynamicClassOfTheObject)
{
  fill(shelf.mList, {});
  auto special = std::make_unique<SpecialItem>();
  special->mExtra = 9;
  auto it = shelf.mList.insert(shelf.mList.end(), std::move(special));
  EXPECT_EQ(&it->get_class(), &flip::Class<SpecialItem>::use());
  const auto tx = document.commit();
  EXPECT_EQ(tx.opcodes().front().type_id(), flip::Class<SpecialItem>::use().type_id(shelfModel()));
  EXPECT_THROW(shelf.mList.insert(shelf.mList.end(), std::unique_ptr<Item>()), std::bad_typeid);
}

TEST_F(ArrayTest, AnEmptyArrayIsPristineAndReset)
{
  EXPECT_EQ(shelf.mList.gbegin(), shelf.mList.gend());
  EXPECT_TRUE(shelf.mList.impl_is_pristine());
  EXPECT_TRUE(shelf.mList.impl_is_reset());
  EXPECT_EQ(shelf.mList.impl_get_key_state_ref(flip::KeyFloat::one).state, flip::KeyState::absent);
}

using ArrayDeathTest = ArrayTest;

TEST_F(ArrayDeathTest, ChangingAnArrayWhileObserversRunIsFatal)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        flip::DocumentBase::ImplScopedController observing(document);
        shelf.mList.emplace(shelf.mList.end(), 1);
      },
      fatalIn("modules/flip/include/flip/Array"));
}

} // namespace

namespace
{

using namespace flip_test;

TEST_F(ArrayTest, MoveAssignKeepsTheKeysAndMoveConstructionMakesNewOnes)
{
  flip::Array<Item> loose;
  loose.emplace(loose.end(), 1);
  loose.emplace(loose.end(), 2);
  flip::Array<Item> moved(std::move(loose));
  EXPECT_EQ(valuesOf(moved), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(loose.begin(), loose.end());
  shelf.mList.impl_move_assign(std::move(moved));
  EXPECT_EQ(valuesOf(shelf.mList), (std::vector<int64_t>{1, 2}));
  EXPECT_TRUE(shelf.mList.begin()->is_bound());
  const auto tx = document.commit();
  EXPECT_EQ(tx.opcodes().front().kind(), flip::Opcode::array_insert);
}

using ContainerDeathTest = ArrayTest;

TEST_F(ContainerDeathTest, ChangingACollectionOrAMapWhileObserversRunIsFatal)
{
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        flip::DocumentBase::ImplScopedController observing(document);
        shelf.mBag.emplace(1);
      },
      fatalIn("modules/flip/include/flip/Collection"));
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        flip::DocumentBase::ImplScopedController observing(document);
        shelf.mIndex.emplace(flip::KeyBlob("k"), 1);
      },
      fatalIn("modules/flip/include/flip/Map"));
}

} // namespace
