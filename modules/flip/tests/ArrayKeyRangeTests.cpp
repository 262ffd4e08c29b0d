// Array keys that come from outside (the bytes of a tree, a tree, a
// transaction, a tree being converted) must lie strictly between the ends of
// the array: an element at or beyond an end leaves no room for the next insert
// there. Each path refuses such a key and leaves the document as it was, still
// taking elements at both ends of the array.

#include "BackEndTreeHelpers.h"
#include "ContainerModel.h"
#include "flip/Document.h"
#include "flip/Transaction.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;
using Bytes = std::vector<uint8_t>;

struct BadKey
{
  const char* name;
  Bytes bytes;
};

// Keys no element may have: the two ends themselves, a key beyond the end
// and a key whose bytes end in a zero byte.
const std::vector<BadKey> kBadKeys{
    {"the key before the first element (no bytes)", {}},
    {"the key after the last element (0x80)", {0x80}},
    {"a key beyond the end", {0x80, 0x40}},
    {"a key with a trailing zero byte", {0x40, 0x00}},
};

// The two ends are canonical keys, which is all the transaction bytes check.
const std::vector<BadKey> kEndKeys(kBadKeys.begin(), kBadKeys.begin() + 2);

const flip::Ref kPeerElement = flip::Ref::make(2, 1, 1025);

TreeNode& memberOf(TreeNode& object, const std::string& name)
{
  for (auto& member : object.members)
    if (member.first == name)
      return member.second;
  throw std::logic_error(name);
}

std::string refusalOf(const std::function<void()>& action)
{
  try
  {
    action();
  }
  catch (const std::runtime_error& error)
  {
    return error.what();
  }
  return "no refusal";
}

std::vector<int64_t> valuesOf(const flip::Array<Item>& array)
{
  std::vector<int64_t> values;
  for (const Item& item : array)
    values.push_back(item.mValue);
  return values;
}

// A document whose array mList holds the values 1 and 2, committed.
struct ShelfDocument
{
  ShelfDocument() : document(shelfModel(), 1, 0, 1), shelf(document.root<Shelf>())
  {
    shelf.mList.emplace(shelf.mList.end(), 1);
    shelf.mList.emplace(shelf.mList.end(), 2);
    document.commit();
    before = treeOf(shelf);
  }

  static uint32_t itemTypeId() { return flip::Class<Item>::use().type_id(shelfModel()); }

  flip::KeyFloat keyOf(size_t index) const { return std::next(shelf.mList.begin(), ptrdiff_t(index)).key(); }

  // The document's tree with an element of value 9 added to mList under
  // `key`, as a peer that made that element would send it.
  flip::BackEndIR treeWithElementAt(const flip::KeyFloat& key) const
  {
    flip::BackEndIR tree = document.write();
    TreeNode& list = memberOf(tree.root, "mList");
    TreeNode element = list.array.begin()->second;
    element.ref = kPeerElement;
    TreeNode& value = memberOf(element, "mValue");
    value.ref = kPeerElement + 1;
    value.value.int_value = 9;
    list.array.insert_or_assign(key, element);
    return tree;
  }

  // A transaction of another user, as it arrives in bytes.
  static flip::Transaction received(const std::function<void(flip::Transaction&)>& push)
  {
    flip::Transaction tx(2, 1, 1);
    push(tx);
    return flip::Transaction(tx.serialize());
  }

  std::vector<int64_t> values() const { return valuesOf(shelf.mList); }

  // The document holds what it held and still takes elements at both ends of the array.
  void expectUnchangedAndUsable()
  {
    EXPECT_FALSE(document.has_uncommitted_changes());
    EXPECT_TRUE(treeOf(shelf).equal(before)) << "the document changed";
    shelf.mList.emplace(shelf.mList.end(), 3);
    shelf.mList.emplace(shelf.mList.begin(), 0);
    EXPECT_FALSE(document.commit().empty());
    EXPECT_EQ(values(), (std::vector<int64_t>{0, 1, 2, 3}));
  }

  flip::Document document;
  Shelf& shelf;
  flip::BackEndIR::Type before;
};

TEST(ArrayKeyRange, AKeyBetweenTheEndsFromOutsideIsTakenOnEveryPath)
{
  ShelfDocument d;
  const flip::KeyFloat key = flip::KeyFloat::generate(d.keyOf(0), d.keyOf(1));

  flip::BackEndIR received;
  ASSERT_TRUE(readBinary(binaryOf(d.treeWithElementAt(key)), received));
  d.document.read(received);
  EXPECT_EQ(d.values(), (std::vector<int64_t>{1, 9, 2}));
  d.document.revert();

  flip::Document empty(shelfModel(), 1, 0, 1);
  empty.root<Shelf>().impl_read(d.treeWithElementAt(key).root);
  EXPECT_EQ(valuesOf(empty.root<Shelf>().mList), (std::vector<int64_t>{1, 9, 2}));

  flip::Transaction insert = ShelfDocument::received(
      [&](auto& tx) { tx.push_array_insert(d.shelf.mList.ref(), 1, key, ShelfDocument::itemTypeId(), kPeerElement); });
  EXPECT_TRUE(d.document.execute_forward(insert));
  EXPECT_EQ(d.values(), (std::vector<int64_t>{1, 0, 2}));
  d.document.revert();
  d.expectUnchangedAndUsable();
}

TEST(ArrayKeyRange, TreeBytesWithAKeyOutOfRangeAreRefusedByTheReader)
{
  for (const BadKey& bad : kBadKeys)
  {
    SCOPED_TRACE(bad.name);
    ShelfDocument d;
    const Bytes bytes = binaryOf(d.treeWithElementAt(flip::KeyFloat(bad.bytes)));
    flip::BackEndIR tree;
    flip::DataProviderMemory provider(bytes);
    flip::BackEndBinary format;
    EXPECT_EQ(refusalOf([&] { format.read(provider, tree); }),
              "void flip::BackEndBinary::read_array(DataProviderBase &, BackEndIR::Type &)");
    flip::BackEndIR throughTree;
    EXPECT_FALSE(readBinary(bytes, throughTree));
    d.expectUnchangedAndUsable();
  }
}

TEST(ArrayKeyRange, ATreeWithAKeyOutOfRangeIsRefusedAndTheDocumentKeepsItsState)
{
  for (const BadKey& bad : kBadKeys)
  {
    SCOPED_TRACE(bad.name);
    ShelfDocument d;
    const flip::BackEndIR tree = d.treeWithElementAt(flip::KeyFloat(bad.bytes));
    EXPECT_EQ(refusalOf([&] { d.document.read(tree); }),
              "Transaction flip::substract(DocumentBase &, Ref &, const BackEndIR::Type &, const BackEndIR::Type &, "
              "uint8_t)");
    d.expectUnchangedAndUsable();

    // The same node read into the values of an empty document.
    flip::Document empty(shelfModel(), 1, 0, 1);
    Shelf& shelf = empty.root<Shelf>();
    EXPECT_EQ(refusalOf([&] { shelf.impl_read(tree.root); }), flip::Array<Item>::kReadSignature);
    EXPECT_FALSE(empty.has_uncommitted_changes());
    shelf.mList.emplace(shelf.mList.end(), 3);
    shelf.mList.emplace(shelf.mList.begin(), 0);
    EXPECT_FALSE(empty.commit().empty());
  }
}

TEST(ArrayKeyRange, ATransactionThatPutsAnElementUnderAKeyOutOfRangeDoesNotApply)
{
  const uint32_t item = ShelfDocument::itemTypeId();
  struct Case
  {
    const char* name;
    std::function<void(ShelfDocument&, flip::Transaction&, const flip::KeyFloat&)> push;
    flip::Direction direction;
  };
  const Case cases[] = {
      {"an insert",
       [&](auto& d, auto& tx, auto& key) { tx.push_array_insert(d.shelf.mList.ref(), 1, key, item, kPeerElement); },
       flip::forward},
      {"an erase run backward",
       [&](auto& d, auto& tx, auto& key) { tx.push_array_erase(d.shelf.mList.ref(), 1, key, item, kPeerElement); },
       flip::backward},
      {"a move into another array",
       [&](auto& d, auto& tx, auto& key)
       { tx.push_array_move(d.shelf.mOther.ref(), 1, key, d.shelf.mList.ref(), d.keyOf(0)); },
       flip::forward},
      {"a move within the array",
       [&](auto& d, auto& tx, auto& key)
       { tx.push_array_move(d.shelf.mList.ref(), 1, key, d.shelf.mList.ref(), d.keyOf(0)); },
       flip::forward},
      {"a move run backward",
       [&](auto& d, auto& tx, auto& key)
       { tx.push_array_move(d.shelf.mList.ref(), 1, d.keyOf(0), d.shelf.mOther.ref(), key); },
       flip::backward},
  };
  for (const BadKey& bad : kEndKeys)
  {
    for (const Case& c : cases)
    {
      SCOPED_TRACE(std::string(c.name) + " under " + bad.name);
      ShelfDocument d;
      flip::Transaction tx = ShelfDocument::received([&](auto& made) { c.push(d, made, flip::KeyFloat(bad.bytes)); });
      EXPECT_FALSE(d.document.execute(tx, c.direction, false, false, false, false));
      EXPECT_FALSE(d.document.execute(tx, c.direction, true, false, false, false)) << "not skipped when correcting";
      d.expectUnchangedAndUsable();
    }
  }
}

TEST(ArrayKeyRange, AConversionRefusesToAddBesideAKeyOutOfRange)
{
  const std::string kArrayObject =
      "BackEndIR::Type::ArrayElement &flip::BackEndIR::Type::array_add_object(std::string, "
      "std::map<KeyFloat, Type>::iterator)";
  const std::string kArrayAdd = "BackEndIR::Type::ArrayElement &flip::BackEndIR::Type::array_add(const ArrayElement &)";
  TreeNode element;
  element.kind = Kind::object;
  element.type_name = "shelf.Item";
  for (const BadKey& bad : kBadKeys)
  {
    SCOPED_TRACE(bad.name);
    const flip::KeyFloat key(bad.bytes);
    TreeNode array;
    array.kind = Kind::array;
    array.type_name = "flip.Array";
    array.array.emplace(flip::KeyFloat::generate_deterministic(flip::KeyFloat::zero, flip::KeyFloat::one), element);
    const auto& elements = array.array;

    EXPECT_EQ(refusalOf([&] { array.array_add({key, element}); }), kArrayAdd);
    EXPECT_EQ(elements.size(), 1u);

    // A tree made elsewhere may hold such a key already.
    array.array.emplace(key, element);
    const auto at = array.array.find(key);
    EXPECT_EQ(refusalOf([&] { array.array_add_object("shelf.Item", at); }), kArrayObject);
    EXPECT_EQ(refusalOf([&] { array.array_add_object("shelf.Item", std::next(at)); }), kArrayObject);
    EXPECT_EQ(elements.size(), 2u);
  }
}

} // namespace
