// Execution of the container opcodes against a document: the key states they
// test, the results of a mismatch, reinsertion, relocation and the reset
// that a correcting erase records in front of itself.

#include "ContainerModel.h"
#include "TestModel.h"
#include "flip/Document.h"
#include "flip/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using namespace flip_test;

class ContainerOpcodeTest : public ::testing::Test
{
protected:
  ContainerOpcodeTest() : document(shelfModel(), 1, 1, 1), shelf(document.root<Shelf>()) {}

  uint32_t typeId(const flip::ClassBase& cls) const { return cls.type_id(shelfModel()); }

  // Runs one opcode alone, forward or backward, with the given flags.
  int run(flip::Transaction& tx, flip::Direction direction = flip::forward, uint8_t flags = 0)
  {
    auto it = tx.impl_begin();
    return it->execute(document, direction, flags, tx, direction == flip::forward ? it : std::next(it));
  }

  flip::Document document;
  Shelf& shelf;
};

TEST_F(ContainerOpcodeTest, InsertingWhereAnElementIsResidentIsAConflictSkippedWhenCorrecting)
{
  auto it = shelf.mBag.emplace(1);
  document.commit();
  flip::Transaction tx;
  tx.push_collection_insert(shelf.mBag.ref(), 0, flip::detail::to_opcode_key(it.key()),
                            typeId(flip::Class<Item>::use()), flip::Ref::make(1, 1, 20481));
  EXPECT_EQ(run(tx), -2);
  EXPECT_EQ(run(tx, flip::forward, flip::ExecFlags::correct), 0);
  EXPECT_FALSE(tx.opcodes().front().is_executed());
}

TEST_F(ContainerOpcodeTest, TheKeyStateOfEveryMismatchGivesItsCode)
{
  shelf.mList.emplace(shelf.mList.end(), 1);
  document.commit();
  const auto key = flip::detail::to_opcode_key(shelf.mList.begin().key());
  const auto freeKey =
      flip::detail::to_opcode_key(flip::KeyFloat::generate(shelf.mList.begin().key(), flip::KeyFloat::one));
  const flip::Ref elem = shelf.mList.begin()->ref();
  const uint32_t item = typeId(flip::Class<Item>::use());
  const uint32_t box = typeId(flip::Class<Box>::use());
  struct Case
  {
    const char* name;
    std::function<void(flip::Transaction&)> push;
    int expected;
  };
  const std::vector<Case> cases{
      {"unknown container",
       [&](auto& tx)
       { tx.push_array_insert(flip::Ref::make(1, 1, 77777), 0, freeKey, item, flip::Ref::make(1, 1, 20481)); },
       -1},
      {"a value that is no array",
       [&](auto& tx) { tx.push_array_insert(shelf.mBag.ref(), 0, freeKey, item, flip::Ref::make(1, 1, 20481)); }, -1},
      {"unknown class",
       [&](auto& tx) { tx.push_array_insert(shelf.mList.ref(), 0, freeKey, 999, flip::Ref::make(1, 1, 20481)); }, -3},
      {"class outside the element class",
       [&](auto& tx) { tx.push_array_insert(shelf.mList.ref(), 0, freeKey, box, flip::Ref::make(1, 1, 20481)); }, -3},
      {"erase under a free key", [&](auto& tx) { tx.push_array_erase(shelf.mList.ref(), 0, freeKey, item, elem); }, -2},
      {"erase of another element",
       [&](auto& tx) { tx.push_array_erase(shelf.mList.ref(), 0, key, item, flip::Ref::make(1, 1, 20481)); }, -3},
      {"erase of an element holding values",
       [&](auto& tx) { tx.push_array_erase(shelf.mList.ref(), 0, key, item, elem); }, -2},
      {"insert under an identity in use",
       [&](auto& tx) { tx.push_array_insert(shelf.mList.ref(), 0, freeKey, item, elem); }, -2},
      {"move onto its own key",
       [&](auto& tx) { tx.push_array_move(shelf.mList.ref(), 0, key, shelf.mList.ref(), key); }, -2},
      {"move from a free key",
       [&](auto& tx) { tx.push_array_move(shelf.mList.ref(), 0, freeKey, shelf.mOther.ref(), key); }, -2},
      {"move between element classes",
       [&](auto& tx) { tx.push_array_move(shelf.mSpecials.ref(), 0, freeKey, shelf.mList.ref(), key); }, -3},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Transaction tx;
    c.push(tx);
    EXPECT_EQ(run(tx), c.expected);
    EXPECT_FALSE(document.has_uncommitted_changes());
  }
}

TEST_F(ContainerOpcodeTest, ACorrectingEraseResetsTheElementInFrontOfItAndUndoGivesTheValuesBack)
{
  shelf.mList.emplace(shelf.mList.end(), 5);
  document.commit();
  const auto key = shelf.mList.begin().key();
  flip::Transaction tx;
  tx.push_array_erase(shelf.mList.ref(), flip::Opcode::in_undo, flip::detail::to_opcode_key(key),
                      typeId(flip::Class<Item>::use()), shelf.mList.begin()->ref());
  EXPECT_FALSE(document.execute_forward(tx));
  ASSERT_TRUE(document.execute_correct_forward(tx));
  ASSERT_EQ(tx.opcodes().size(), 2u);
  EXPECT_EQ(tx.opcodes().front().kind(), flip::Opcode::int64_set);
  EXPECT_EQ(tx.opcodes().front().before().int_value, 5);
  EXPECT_EQ(tx.opcodes().front().after().int_value, 0);
  document.commit();
  EXPECT_TRUE(valuesOf(shelf.mList).empty());
  ASSERT_TRUE(document.execute_backward(tx));
  document.commit();
  EXPECT_EQ(valuesOf(shelf.mList), (std::vector<int64_t>{5}));
}

TEST_F(ContainerOpcodeTest, EraseThenInsertOfTheSameElementReinsertsIt)
{
  shelf.mList.emplace(shelf.mList.end(), 0);
  document.commit();
  Item* element = &*shelf.mList.begin();
  const auto key = flip::detail::to_opcode_key(shelf.mList.begin().key());
  const uint32_t item = typeId(flip::Class<Item>::use());
  flip::Transaction tx;
  tx.push_array_erase(shelf.mList.ref(), 0, key, item, element->ref());
  tx.push_array_insert(shelf.mList.ref(), 0, key, item, element->ref());
  ASSERT_TRUE(document.execute_forward(tx));
  EXPECT_TRUE(shelf.mList.begin().resident());
  EXPECT_EQ(&*shelf.mList.begin(), element);
  flip::Transaction other;
  other.push_array_erase(shelf.mList.ref(), 0, key, item, element->ref());
  other.push_array_insert(shelf.mList.ref(), 0, key, item, flip::Ref::make(1, 1, 20481));
  EXPECT_FALSE(document.execute_forward(other)) << "another element under a removed key is invalid";
  EXPECT_TRUE(shelf.mList.begin().resident());
}

TEST_F(ContainerOpcodeTest, AMapTakesANewElementBesideItsRemovedOne)
{
  shelf.mIndex.emplace(flip::KeyBlob("a"), 0);
  document.commit();
  const auto key = flip::detail::to_opcode_key(flip::KeyBlob("a"));
  const flip::Ref old = shelf.mIndex.begin()->ref();
  const uint32_t item = typeId(flip::Class<Item>::use());
  flip::Transaction tx;
  tx.push_map_erase(shelf.mIndex.ref(), 0, key, item, old);
  tx.push_map_insert(shelf.mIndex.ref(), 0, key, item, flip::Ref::make(1, 1, 20481));
  ASSERT_TRUE(document.execute_forward(tx));
  const auto state = shelf.mIndex.impl_get_key_state_ref(flip::KeyBlob("a"));
  EXPECT_EQ(state.primary.state, flip::KeyState::removed);
  EXPECT_EQ(state.secondary.state, flip::KeyState::added);
  EXPECT_EQ(state.secondary.ref, flip::Ref::make(1, 1, 20481));
  flip::Transaction derived;
  derived.push_map_insert(shelf.mIndex.ref(), 0, flip::detail::to_opcode_key(flip::KeyBlob("b")),
                          typeId(flip::Class<SpecialItem>::use()), flip::Ref::make(1, 1, 21505));
  EXPECT_EQ(run(derived), -3) << "a map takes exactly its element class";
}

TEST_F(ContainerOpcodeTest, AMoveRunBackwardBeforeTheCommitRelocatesTheElement)
{
  shelf.mList.emplace(shelf.mList.end(), 0);
  document.commit();
  const auto source = flip::detail::to_opcode_key(shelf.mList.begin().key());
  const auto destination =
      flip::detail::to_opcode_key(flip::KeyFloat::generate(flip::KeyFloat::zero, flip::KeyFloat::one));
  flip::Transaction tx;
  tx.push_array_move(shelf.mOther.ref(), 0, destination, shelf.mList.ref(), source);
  ASSERT_TRUE(document.execute_forward(tx));
  EXPECT_TRUE(shelf.mList.begin().removed());
  EXPECT_TRUE(shelf.mOther.begin().added());
  ASSERT_TRUE(document.execute_backward(tx));
  EXPECT_TRUE(shelf.mList.begin().resident());
  EXPECT_EQ(shelf.mOther.begin(), shelf.mOther.end());
  EXPECT_TRUE(shelf.mList.begin()->impl_is_sole_owner());
  EXPECT_TRUE(document.commit().empty());
}

TEST_F(ContainerOpcodeTest, AMoveOntoTheRemovedEntryOfAnotherElementIsRefused)
{
  shelf.mList.emplace(shelf.mList.end(), 0);
  shelf.mOther.emplace(shelf.mOther.end(), 0);
  document.commit();
  const auto key = shelf.mOther.begin().key();
  shelf.mOther.erase(shelf.mOther.begin());
  flip::Transaction tx;
  tx.push_array_move(shelf.mOther.ref(), 0, flip::detail::to_opcode_key(key), shelf.mList.ref(),
                     flip::detail::to_opcode_key(shelf.mList.begin().key()));
  EXPECT_EQ(run(tx), -2);
  EXPECT_TRUE(shelf.mList.begin().resident());
}

} // namespace
