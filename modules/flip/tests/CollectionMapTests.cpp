// Collections and maps: random keys, moves between collections, replacement
// under a map key, reading from tree nodes, and what iterators read while
// observers are attached or detached.

#include "ContainerModel.h"
#include "TestModel.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using namespace flip_test;

class CollectionMapTest : public ::testing::Test
{
protected:
  CollectionMapTest() : document(shelfModel(), 1, 1, 1), shelf(document.root<Shelf>()) {}

  std::vector<uint8_t> kindsOf(const flip::Transaction& tx)
  {
    std::vector<uint8_t> kinds;
    for (const auto& opcode : tx.opcodes())
      kinds.push_back(opcode.kind());
    return kinds;
  }

  flip::Document document;
  Shelf& shelf;
};

TEST_F(CollectionMapTest, ACollectionIteratesInTheOrderOfItsRandomKeys)
{
  for (int64_t value = 0; value < 20; ++value)
    shelf.mBag.emplace(value);
  for (auto it = shelf.mBag.begin(); std::next(it) != shelf.mBag.end(); ++it)
    EXPECT_TRUE(it.key() < std::next(it).key());
}

TEST_F(CollectionMapTest, SplicingAResidentElementRecordsOneMoveAndItsOwnChanges)
{
  shelf.mBag.emplace(1);
  document.commit();
  const auto sourceKey = shelf.mBag.begin().key();
  auto moved = shelf.mBag2.splice(shelf.mBag, shelf.mBag.begin());
  moved->mValue = 2;
  EXPECT_EQ(shelf.mBag2.splice(shelf.mBag2, moved), moved) << "into its own collection: nothing changes";
  const auto tx = document.commit();
  EXPECT_EQ(kindsOf(tx), (std::vector<uint8_t>{flip::Opcode::collection_move, flip::Opcode::int64_set}));
  EXPECT_EQ(flip::detail::to_key(tx.opcodes().front().src_key().collection_key), sourceKey);
  EXPECT_TRUE(shelf.mBag.impl_is_pristine());
}

TEST_F(CollectionMapTest, SplicingAnElementAddedInTheSameChangesIsOneInsert)
{
  auto it = shelf.mBag.emplace(1);
  shelf.mBag2.splice(shelf.mBag, it);
  const auto tx = document.commit();
  ASSERT_FALSE(tx.empty());
  EXPECT_EQ(tx.opcodes().front().kind(), flip::Opcode::collection_insert);
  EXPECT_EQ(tx.opcodes().front().ref(), shelf.mBag2.ref());
}

TEST_F(CollectionMapTest, ACollectionErasedWholeIsResetButNotPristineUntilTheCommit)
{
  shelf.mBag.emplace(1);
  shelf.mBag.emplace(2);
  document.commit();
  shelf.mBag.impl_reset();
  EXPECT_TRUE(shelf.mBag.impl_is_reset());
  EXPECT_FALSE(shelf.mBag.impl_is_pristine());
  document.commit();
  EXPECT_TRUE(shelf.mBag.impl_is_pristine());
}

TEST_F(CollectionMapTest, MapEmplaceUnderACommittedKeyRecordsTheEraseThenTheInsert)
{
  shelf.mIndex.emplace(flip::KeyBlob("k"), 4);
  document.commit();
  shelf.mIndex.emplace(flip::KeyBlob("k"), 5);
  shelf.mIndex.emplace(flip::KeyBlob("k"), 6);
  EXPECT_EQ(valuesOf(shelf.mIndex), (std::vector<int64_t>{6}));
  const auto tx = document.commit();
  EXPECT_EQ(kindsOf(tx), (std::vector<uint8_t>{flip::Opcode::int64_set, flip::Opcode::map_erase,
                                               flip::Opcode::map_insert, flip::Opcode::int64_set}));
  EXPECT_EQ(std::distance(shelf.mIndex.begin(), shelf.mIndex.end()), 1);
}

TEST_F(CollectionMapTest, MapEraseAnswersHowManyCurrentElementsWent)
{
  shelf.mIndex.emplace(flip::KeyBlob("k"), 4);
  document.commit();
  EXPECT_EQ(shelf.mIndex.erase(flip::KeyBlob("absent")), 0u);
  EXPECT_EQ(shelf.mIndex.erase(flip::KeyBlob("k")), 1u);
  EXPECT_EQ(shelf.mIndex.erase(flip::KeyBlob("k")), 0u) << "only a removed entry is left";
  shelf.mIndex.clear();
  document.revert();
  EXPECT_EQ(valuesOf(shelf.mIndex), (std::vector<int64_t>{4}));
}

TEST_F(CollectionMapTest, MapAssignKeepsTheKeys)
{
  shelf.mIndex.emplace(flip::KeyBlob("a"), 1);
  shelf.mIndex.emplace(flip::KeyBlob("b"), 2);
  flip::Map<Item> copy;
  copy.assign(shelf.mIndex);
  EXPECT_EQ(copy.begin().key(), flip::KeyBlob("a"));
  EXPECT_EQ(valuesOf(copy), (std::vector<int64_t>{1, 2}));
}

TEST_F(CollectionMapTest, IteratorsReadAddedWhileAttachingAndRemovedWhileDetaching)
{
  shelf.mList.emplace(shelf.mList.end(), 1);
  shelf.mBag.emplace(2);
  shelf.mIndex.emplace(flip::KeyBlob("k"), 3);
  document.commit();
  std::vector<std::string> seen;
  flip::DocumentObserverLambda<Shelf> observer(
      [&](Shelf& root)
      {
        auto read = [&](auto it)
        { return std::string(it.added() ? "a" : "") + (it.resident() ? "r" : "") + (it.removed() ? "d" : ""); };
        seen.push_back(read(root.mList.gbegin()) + read(root.mBag.gbegin()) + read(root.mIndex.gbegin()));
      });
  document.impl_add(observer);
  document.impl_remove(observer);
  EXPECT_EQ(seen, (std::vector<std::string>{"aaa", "ddd"}));
  EXPECT_TRUE(shelf.mList.gbegin().resident());
}

TEST_F(CollectionMapTest, ADocumentReadFromATreeGivesTheSameTree)
{
  shelf.mList.emplace(shelf.mList.end(), 1);
  auto box = shelf.mBoxes.emplace(shelf.mBoxes.end());
  box->mItems.emplace(box->mItems.end(), 2);
  shelf.mSpecials.emplace(shelf.mSpecials.end())->mExtra = 3;
  shelf.mBag.emplace(4);
  shelf.mIndex.emplace(flip::KeyBlob("k"), 5);
  document.commit();
  const auto tree = treeOf(shelf);

  flip::Document other(shelfModel(), 1, 1, 1);
  other.root<Shelf>().impl_read(tree);
  EXPECT_TRUE(treeOf(other.root<Shelf>()).equal(tree));
  EXPECT_FALSE(other.commit().empty());
  EXPECT_TRUE(other.root<Shelf>().mList.begin().resident());
}

TEST_F(CollectionMapTest, ATreeNodeThatDoesNotFitIsRefusedBeforeAnythingChanges)
{
  shelf.mList.emplace(shelf.mList.end(), 1);
  shelf.mBag.emplace(2);
  document.commit();
  const auto good = treeOf(shelf);
  struct Case
  {
    const char* name;
    std::function<void(flip::BackEndIR::Type&)> damage;
    const char* signature;
  };
  auto member = [](flip::BackEndIR::Type& root, const char* name) -> flip::BackEndIR::Type&
  {
    for (auto& child : root.members)
      if (child.first == name)
        return child.second;
    throw std::logic_error(name);
  };
  const std::vector<Case> cases{
      {"an array named otherwise", [&](auto& root) { member(root, "mList").type_name = "flip.Map"; },
       flip::Array<Item>::kReadSignature},
      {"an element of an unknown class",
       [&](auto& root) { member(root, "mList").array.begin()->second.type_name = "shelf.Nothing"; },
       flip::Array<Item>::kReadSignature},
      {"an element of a foreign class",
       [&](auto& root) { member(root, "mList").array.begin()->second.type_name = "shelf.Box"; },
       flip::Array<Item>::kReadSignature},
      {"a collection element whose member does not fit",
       [&](auto& root) { member(root, "mBag").collection.begin()->second.members.clear(); },
       "virtual void flip::Object::impl_read(const BackEndIR::Type &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto tree = good;
    c.damage(tree);
    flip::Document other(shelfModel(), 1, 1, 1);
    try
    {
      other.root<Shelf>().impl_read(tree);
      ADD_FAILURE() << "read";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.signature);
    }
    EXPECT_FALSE(other.has_uncommitted_changes());
  }
}

} // namespace
