#include "BackEndTreeHelpers.h"
#include "EditModel.h"
#include "TestModel.h"
#include "TopModel.h"
#include "detail/BackEndIRDiff.h"
#include "flip/Document.h"
#include "vantrel/testing/DeathTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace flip_test::top;
using flip_test::fatalIn;
using Node = flip::BackEndIR::Type;

// Entries of every container by state. Erased elements are walked too; a
// moved element only at its new place.
struct EntryCounts
{
  int added = 0;
  int removed = 0;
};

void countEntries(const flip::Type& value, EntryCounts& counts);

template <class Base>
void countContainer(const Base& container, EntryCounts& counts)
{
  for (auto it = container.gcbegin(); it != container.gcend(); ++it)
  {
    counts.added += it.added() ? 1 : 0;
    counts.removed += it.removed() ? 1 : 0;
    if (!it.removed() || it->removed())
      countEntries(*it, counts);
  }
}

void countEntries(const flip::Type& value, EntryCounts& counts)
{
  if (const auto* object = dynamic_cast<const flip::Object*>(&value))
  {
    for (const auto& member : object->get_class().members())
      countEntries(member.representative.from(*object), counts);
  }
  else if (const auto* array = dynamic_cast<const flip::ArrayBase*>(&value))
  {
    countContainer(*array, counts);
  }
  else if (const auto* collection = dynamic_cast<const flip::CollectionBase*>(&value))
  {
    countContainer(*collection, counts);
  }
  else if (const auto* map = dynamic_cast<const flip::MapBase*>(&value))
  {
    countContainer(*map, counts);
  }
}

// Inserts and erases of a transaction as an observer sees them: a move is
// an added entry and a removed one.
EntryCounts countOpcodes(const flip::Transaction& tx)
{
  EntryCounts counts;
  for (const auto& opcode : tx.opcodes())
  {
    switch (opcode.kind())
    {
    case flip::Opcode::collection_insert:
    case flip::Opcode::array_insert:
    case flip::Opcode::map_insert:
      ++counts.added;
      break;
    case flip::Opcode::collection_erase:
    case flip::Opcode::array_erase:
    case flip::Opcode::map_erase:
      ++counts.removed;
      break;
    case flip::Opcode::collection_move:
    case flip::Opcode::array_move:
      ++counts.added;
      ++counts.removed;
      break;
    case flip::Opcode::message_push:
      ADD_FAILURE() << "a difference pushes no message";
      break;
    default:
      break;
    }
  }
  return counts;
}

class Recorder : public flip::DocumentObserverBase
{
public:
  void notify_document_changed(flip::Object& root) override
  {
    ++calls;
    if (onChange)
      onChange(root);
  }

  int calls = 0;
  std::function<void(flip::Object&)> onChange;
};

// A copy bound to the document's model, as reading binds a tree.
flip::BackEndIR boundTo(const flip::BackEndIR& tree, const flip::DataModelBase& model)
{
  flip::BackEndIR bound(tree);
  bound.impl_consolidate_typeid(model);
  return bound;
}

template <class N>
N& memberOf(N& node, const std::string& name)
{
  for (auto& member : node.members)
    if (member.first == name)
      return member.second;
  throw std::logic_error("no member " + name);
}

std::vector<uint8_t> kindsOf(const flip::Transaction& tx)
{
  std::vector<uint8_t> kinds;
  for (const auto& opcode : tx.opcodes())
    kinds.push_back(opcode.kind());
  return kinds;
}

// Kind and flags of every opcode.
std::vector<std::pair<uint8_t, uint8_t>> kindsAndFlagsOf(const flip::Transaction& tx)
{
  std::vector<std::pair<uint8_t, uint8_t>> seen;
  for (const auto& opcode : tx.opcodes())
    seen.emplace_back(opcode.kind(), opcode.flags());
  return seen;
}

// Documents of the Top model, user 1, with an observer.
class DocumentTrees : public ::testing::Test
{
protected:
  ~DocumentTrees() override { observer.onChange = nullptr; }

  flip::Transaction differenceTo(const flip::BackEndIR& tree)
  {
    return flip::substract(boundTo(tree, topModel()), document);
  }

  Recorder observer;
  flip::Document document{topModel(), observer, 1, 0, 1};
  Top& top = document.root<Top>();
};

TEST(DocumentTreeScripts, ReadingAnEarlierTreeRestoresItByOrdinaryChangesThatUndoReverses)
{
  for (uint32_t seed = 1; seed <= 30; ++seed)
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Recorder observer;
    flip::Document document(topModel(), observer, 1, 0, 1);
    TreeEditor editor(document.root<Top>(), seed);
    editor.edit(25);
    document.commit();
    const flip::BackEndIR first = document.write();
    editor.edit(25);
    document.commit();
    const flip::BackEndIR second = document.write();

    const EntryCounts expected = countOpcodes(flip::substract(boundTo(first, topModel()), document));
    EntryCounts seen;
    int calls = 0;
    observer.onChange = [&](flip::Object& root)
    {
      ++calls;
      countEntries(root, seen);
    };
    document.read(first);
    EXPECT_TRUE(document.write().equal(first));
    flip::Transaction tx = document.commit();
    observer.onChange = nullptr;
    EXPECT_EQ(calls, tx.empty() ? 0 : 1);
    EXPECT_EQ(seen.added, expected.added);
    EXPECT_EQ(seen.removed, expected.removed);

    ASSERT_TRUE(document.execute_backward(tx));
    document.commit();
    EXPECT_TRUE(document.write().equal(second));

    // Pending changes are part of the state the difference starts from.
    editor.edit(10);
    document.read(second);
    EXPECT_TRUE(document.write().equal(second));
  }
}

TEST(DocumentTreeScripts, TheDifferenceOfTwoTreesTakesAnotherUsersReplicaFromOneToTheOther)
{
  for (uint32_t seed = 100; seed < 120; ++seed)
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    flip::Document document(topModel(), 1, 0, 1);
    TreeEditor editor(document.root<Top>(), seed);
    editor.edit(30);
    document.commit();
    const flip::BackEndIR first = document.write();
    editor.edit(30);
    const flip::BackEndIR second = document.write();

    flip::Document replica(topModel(), 2, 0, 1);
    replica.read(first);
    replica.commit();
    EXPECT_TRUE(replica.write().equal(first));
    flip::Transaction tx = flip::substract(boundTo(second, topModel()), replica);
    ASSERT_TRUE(replica.execute_forward(tx));
    EXPECT_TRUE(replica.write().equal(second));
    // The replica goes on with identities of its own.
    TreeEditor(replica.root<Top>(), seed).edit(20);
    EXPECT_NO_THROW(replica.commit());
  }
}

TEST(DocumentTreeScripts, ATreeThatTravelledAsBytesIsReadIntoAReplica)
{
  for (uint32_t seed = 200; seed < 210; ++seed)
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    flip::Document document(topModel(), 1, 0, 1);
    TreeEditor(document.root<Top>(), seed).edit(40);
    document.commit();
    const flip::BackEndIR tree = document.write();
    // The bytes carry no string flags and no type ids; reading does not need them.
    flip::BackEndIR received;
    ASSERT_TRUE(flip_test::readBinary(flip_test::binaryOf(tree), received));
    // Only the string flags tell the received tree from the written one.
    EXPECT_FALSE(received.equal(tree));
    flip::Document replica(topModel(), 2, 0, 1);
    replica.read(received);
    EXPECT_TRUE(replica.write().equal(tree));
  }
}

TEST_F(DocumentTrees, WritingTakesEveryValueByKindAndNameWithPendingChanges)
{
  top.mTitle = "hello";
  top.mNumbers = std::vector<uint64_t>{7};
  top.mShade = Shade::dark;
  auto kept = top.mBag.emplace();
  kept->mValue = 4;
  auto gone = top.mBag.emplace();
  document.commit();
  top.mBag.erase(gone);
  top.mCount = 9;

  const flip::BackEndIR tree = document.write();
  EXPECT_FALSE(tree.empty());
  EXPECT_EQ(tree.version, "top.rev.1");
  EXPECT_EQ(&tree.data_model(), &topModel());
  Node root = tree.root;
  EXPECT_EQ(root.ref, flip::Ref::root);
  EXPECT_EQ(root.type_name, "top.Top");
  EXPECT_EQ(root.type_id, flip::Class<Top>::use().type_id(topModel()));

  struct Case
  {
    const char* member;
    const char* typeName;
    uint32_t typeId;
  };
  const Case cases[] = {
      {"mFlag", "flip.Bool", 0},        {"mCount", "flip.Int", 1},        {"mRatio", "flip.Float", 2},
      {"mShade", "flip.Enum", 3},       {"mTarget", "flip.ObjectRef", 4}, {"mTitle", "flip.Blob", 5},
      {"mData", "flip.Blob", 5},        {"mNumbers", "flip.Blob", 5},     {"mBag", "flip.Collection", 6},
      {"mMaybe", "flip.Collection", 6}, {"mGroups", "flip.Array", 7},     {"mIndex", "flip.Map", 8},
      {"mPing", "flip.Message", 9},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.member);
    const Node& node = memberOf(root, c.member);
    EXPECT_EQ(node.type_name, c.typeName);
    EXPECT_EQ(node.type_id, c.typeId);
    EXPECT_EQ(static_cast<uint32_t>(node.kind), c.typeId);
  }
  EXPECT_EQ(memberOf(root, "mCount").value.int_value, 9);
  EXPECT_TRUE(memberOf(root, "mTitle").value.blob_is_string);
  EXPECT_FALSE(memberOf(root, "mData").value.blob_is_string);
  EXPECT_EQ(memberOf(root, "mShade").value.enum_value, (std::pair<std::string, std::string>("top.Shade", "dark")));
  EXPECT_EQ(memberOf(root, "mLeaf").kind, Node::Kind::object);
  // The element erased in the pending change is left out.
  const Node& bag = memberOf(root, "mBag");
  ASSERT_EQ(bag.collection.size(), 1u);
  EXPECT_EQ(bag.collection.begin()->second.ref, kept->ref());
  EXPECT_EQ(memberOf(bag.collection.begin()->second, "mValue").value.int_value, 4);
  EXPECT_EQ(tree.enum_names.count("top.Shade"), 1u);
  EXPECT_EQ(tree.enumerator_names.count("dark"), 1u);
  EXPECT_EQ(tree.member_names.count("mValue"), 1u);
  EXPECT_EQ(tree.type_names.count("top.Leaf"), 1u);
}

TEST_F(DocumentTrees, AFloatThatIsNotANumberIsNotWritten)
{
  // Only an executed opcode can leave one in a value.
  flip::Transaction tx;
  tx.push_float64_set(top.mRatio.ref(), flip::Opcode::in_undo, 0.0, std::numeric_limits<double>::quiet_NaN());
  ASSERT_TRUE(document.execute_forward(tx));
  flip::BackEndIR tree;
  try
  {
    tree.write(document);
    ADD_FAILURE() << "the tree was written";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "void flip::BackEndIR::write_float(Type &, const flip::Type &)");
  }
  document.revert();
}

TEST_F(DocumentTrees, TheTreeOfTheUnchangedDocumentGivesNothingToDo)
{
  top.mCount = 2;
  top.mBag.emplace()->mLabel = "x";
  document.commit();
  EXPECT_TRUE(differenceTo(document.write()).empty());
  document.read(document.write());
  EXPECT_FALSE(document.has_uncommitted_changes());
}

TEST_F(DocumentTrees, AChangedValueGivesOneSetFromTheCurrentToTheTreeValue)
{
  top.mCount = 3;
  document.commit();
  flip::BackEndIR tree = document.write();
  memberOf(tree.root, "mCount").value.int_value = 5;
  // Bytes alone count for a blob, and 0.0 equals -0.0.
  memberOf(tree.root, "mTitle").value.blob_is_string = false;
  memberOf(tree.root, "mRatio").value.float_value = -0.0;
  const flip::Transaction tx = differenceTo(tree);
  ASSERT_EQ(tx.opcodes().size(), 1u);
  const flip::Opcode& opcode = tx.opcodes().front();
  EXPECT_EQ(opcode.kind(), flip::Opcode::int64_set);
  EXPECT_EQ(opcode.ref(), top.mCount.ref());
  EXPECT_EQ(opcode.flags(), flip::Opcode::in_undo);
  EXPECT_EQ(opcode.before().int_value, 3);
  EXPECT_EQ(opcode.after().int_value, 5);
}

TEST_F(DocumentTrees, AnElementOnlyInTheTreeIsInsertedThenFilledFromItsDefaults)
{
  auto it = top.mBag.emplace();
  it->mValue = 7;
  it->mShade = Shade::light; // the default: no operation
  const flip::Ref ref = it->ref();
  document.commit();
  const flip::BackEndIR tree = document.write();
  top.mBag.erase(it);
  document.commit();

  const flip::Transaction tx = differenceTo(tree);
  ASSERT_EQ(tx.opcodes().size(), 2u);
  const flip::Opcode& insert = tx.opcodes().front();
  EXPECT_EQ(insert.kind(), flip::Opcode::collection_insert);
  EXPECT_EQ(insert.ref(), top.mBag.ref());
  EXPECT_EQ(insert.elem_ref(), ref);
  EXPECT_EQ(insert.type_id(), flip::Class<Leaf>::use().type_id(topModel()));
  const flip::Opcode& fill = tx.opcodes().back();
  EXPECT_EQ(fill.kind(), flip::Opcode::int64_set);
  EXPECT_EQ(fill.ref(), ref + 2); // mOn, then mValue
  EXPECT_EQ(fill.before().int_value, 0);
  EXPECT_EQ(fill.after().int_value, 7);
}

TEST_F(DocumentTrees, AnElementOnlyInTheDocumentIsEmptiedThenErased)
{
  const flip::BackEndIR tree = document.write();
  auto group = top.mGroups.emplace(top.mGroups.end());
  group->mTag = 4;
  group->mBag.emplace()->mLabel = "x";
  document.commit();

  const flip::Transaction tx = differenceTo(tree);
  EXPECT_EQ(kindsOf(tx), (std::vector<uint8_t>{flip::Opcode::int64_set, flip::Opcode::blob_set,
                                               flip::Opcode::collection_erase, flip::Opcode::array_erase}));
  EXPECT_EQ(tx.opcodes().front().after().int_value, 0);
  document.read(tree);
  EXPECT_TRUE(document.write().equal(tree));
}

TEST_F(DocumentTrees, AMapKeyWithAnotherElementIsReplacedButCollectionKeysKeepTheirElement)
{
  top.mIndex.emplace(flip::KeyBlob("a"))->mValue = 1;
  top.mBag.emplace()->mValue = 1;
  document.commit();
  flip::BackEndIR tree = document.write();
  top.mIndex.emplace(flip::KeyBlob("a"))->mValue = 2;
  document.commit();

  EXPECT_EQ(kindsOf(differenceTo(tree)), (std::vector<uint8_t>{flip::Opcode::int64_set, flip::Opcode::map_erase,
                                                               flip::Opcode::map_insert, flip::Opcode::int64_set}));

  // Under one collection key, an element of another identity is only compared.
  Node& element = memberOf(tree.root, "mBag").collection.begin()->second;
  element.ref = element.ref + 1024;
  memberOf(element, "mValue").value.int_value = 6;
  const flip::BackEndIR now = document.write();
  memberOf(tree.root, "mIndex") = memberOf(now.root, "mIndex");
  EXPECT_EQ(kindsOf(differenceTo(tree)), (std::vector<uint8_t>{flip::Opcode::int64_set}));
}

TEST_F(DocumentTrees, AnElementAtAnotherPlaceIsMovedThereEvenOutOfAnErasedGroup)
{
  auto first = top.mGroups.emplace(top.mGroups.end());
  auto second = top.mGroups.emplace(top.mGroups.end());
  auto leaf = first->mBag.emplace();
  leaf->mValue = 5;
  auto one = second->mLeaves.emplace(second->mLeaves.end());
  second->mLeaves.emplace(second->mLeaves.end());
  document.commit();
  // The target: the leaf moved into the second group, the first group gone,
  // and the array of the second group in another order.
  second->mBag.splice(first->mBag, leaf);
  top.mGroups.erase(first);
  second->mLeaves.splice(second->mLeaves.end(), second->mLeaves, one);
  flip::Transaction change = document.commit();
  const flip::BackEndIR target = document.write();
  ASSERT_TRUE(document.execute_backward(change));
  document.commit();

  const std::vector<uint8_t> kinds = kindsOf(differenceTo(target));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), flip::Opcode::collection_move), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), flip::Opcode::array_move), 1);
  EXPECT_EQ(kinds.back(), flip::Opcode::array_erase);
  document.read(target);
  EXPECT_TRUE(document.write().equal(target));
  document.commit();
}

TEST_F(DocumentTrees, ValuesExcludedFromUndoGetOperationsOutsideUndo)
{
  top.mCount.disable_in_undo();
  top.mBag.disable_in_undo();
  auto it = top.mBag.emplace();
  it->mValue = 3;
  document.commit();
  const flip::BackEndIR withElement = document.write();
  flip::BackEndIR changed = withElement;
  memberOf(changed.root, "mCount").value.int_value = 8;
  memberOf(changed.root, "mFlag").value.bool_value = true;
  memberOf(changed.root, "mBag").collection.clear();

  // Erasing from the excluded bag: the element's own values still take part.
  EXPECT_EQ(kindsAndFlagsOf(differenceTo(changed)),
            (std::vector<std::pair<uint8_t, uint8_t>>{{flip::Opcode::bool_set, 1},
                                                      {flip::Opcode::int64_set, 0},
                                                      {flip::Opcode::int64_set, 1},
                                                      {flip::Opcode::collection_erase, 0}}));

  document.read(changed);
  document.commit();
  // Inserting into the excluded bag: the insert and its filling are outside undo.
  EXPECT_EQ(kindsAndFlagsOf(differenceTo(withElement)),
            (std::vector<std::pair<uint8_t, uint8_t>>{{flip::Opcode::bool_set, 1},
                                                      {flip::Opcode::int64_set, 0},
                                                      {flip::Opcode::collection_insert, 0},
                                                      {flip::Opcode::int64_set, 0}}));
}

TEST_F(DocumentTrees, AnEnumIsReadByItsNames)
{
  top.mShade = Shade::medium;
  document.commit();
  flip::BackEndIR tree = document.write();
  memberOf(tree.root, "mShade").value.enum_value.second = "dark";
  document.read(tree);
  EXPECT_EQ(top.mShade.value(), Shade::dark);
  // An enumerator's number is that of the reading model, whatever the tree's
  // writer numbered it: only names travel.
  memberOf(tree.root, "mShade").value.enum_value.second = "light";
  const flip::Transaction tx = differenceTo(tree);
  ASSERT_EQ(tx.opcodes().size(), 1u);
  EXPECT_EQ(tx.opcodes().front().after().int_value, 0);
}

// A validator that refuses a count of 13.
class NoThirteen : public flip::DocumentValidator<Top>
{
public:
  void validate(Top& top) override
  {
    if (top.mCount.get() == 13)
      throw std::runtime_error("thirteen");
  }
};

TEST(DocumentTreeRefusals, TreesThatDoNotFitAreRefusedAndChangeNothing)
{
  const char* const kRead = "void flip::BackEndIR::read(DocumentBase &)";
  const char* const kNode =
      "Transaction flip::substract(DocumentBase &, Ref &, const BackEndIR::Type &, const BackEndIR::Type &, uint8_t)";
  const char* const kEnum = "void flip::BackEndIR_diff_enum(Transaction &, DocumentBase &, Ref &, const "
                            "BackEndIR::Type &, const BackEndIR::Type &, uint8_t)";
  const char* const kObject = "void flip::BackEndIR_diff_object(Transaction &, DocumentBase &, Ref &, const "
                              "BackEndIR::Type &, const BackEndIR::Type &, uint8_t)";
  const char* const kClass = "void flip::BackEndIR::consolidate_typeid(Type &)";

  NoThirteen validator;
  flip::Document document(topModel(), validator, 1, 0, 1);
  Top& top = document.root<Top>();
  top.mBag.emplace()->mValue = 1;
  top.mGroups.emplace(top.mGroups.end())->mTag = 2;
  top.mMaybe.reset().mValue = 3;
  top.mFolders.emplace(top.mFolders.end());
  document.commit();
  const flip::BackEndIR before = document.write();

  // Another element of the bag, under a fresh key and identity.
  auto addToBag = [](flip::BackEndIR& tree, Node element, const flip::Ref& ref)
  {
    element.ref = ref;
    memberOf(tree.root, "mBag").collection.emplace(flip::KeyRandom::Bytes{9}, std::move(element));
  };
  const flip::Ref fresh = flip::Ref::make(9, 9, 1);
  const Node leaf = memberOf(before.root, "mBag").collection.begin()->second;
  const Node group = memberOf(before.root, "mGroups").array.begin()->second;

  struct Case
  {
    const char* name;
    std::function<void(flip::BackEndIR&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"a root of another class", [](flip::BackEndIR& t) { t.root.type_name = "top.Leaf"; }, kNode},
      {"a class the model does not declare", [](flip::BackEndIR& t) { t.root.type_name = "top.Unknown"; }, kClass},
      {"a member renamed", [](flip::BackEndIR& t) { t.root.members.front().first = "mOther"; }, kObject},
      {"a member missing", [](flip::BackEndIR& t) { t.root.members.pop_back(); }, kObject},
      {"a member of another kind", [](flip::BackEndIR& t) { memberOf(t.root, "mCount").type_name = "flip.Float"; },
       kNode},
      {"an enum of another name",
       [](flip::BackEndIR& t) {
         memberOf(t.root, "mShade").value.enum_value = {"top.Other", "dark"};
       },
       kEnum},
      {"an enumerator the enum does not have",
       [](flip::BackEndIR& t) { memberOf(t.root, "mShade").value.enum_value.second = "purple"; }, kEnum},
      {"a float that is not a number",
       [](flip::BackEndIR& t)
       { memberOf(t.root, "mRatio").value.float_value = std::numeric_limits<double>::quiet_NaN(); },
       kNode},
      {"an element of a class the container does not hold", [&](flip::BackEndIR& t) { addToBag(t, group, fresh); },
       kRead},
      {"an element whose members are not its class's",
       [&](flip::BackEndIR& t)
       {
         Node odd = leaf;
         odd.members.front().first = "mOff";
         addToBag(t, odd, fresh);
       },
       kObject},
      {"an element under an identity in use", [&](flip::BackEndIR& t) { addToBag(t, leaf, leaf.ref); }, kRead},
      {"an element under an identity inside a block", [&](flip::BackEndIR& t) { addToBag(t, leaf, fresh + 1); }, kRead},
      {"a second element in an optional",
       [&](flip::BackEndIR& t)
       {
         Node second = leaf;
         second.ref = fresh;
         memberOf(t.root, "mMaybe").collection.emplace(flip::KeyRandom::Bytes{1}, second);
       },
       kRead},
      {"an element moved below itself",
       [&](flip::BackEndIR& t)
       {
         // Another folder under the key of the document's folder, holding it.
         Node& folders = memberOf(t.root, "mFolders");
         Node& other = folders.array.begin()->second;
         Node moved = other;
         other.ref = fresh;
         memberOf(other, "mChildren")
             .array.emplace(flip::KeyFloat::generate_deterministic(flip::KeyFloat::zero, flip::KeyFloat::one), moved);
       },
       kNode},
      {"a state the validator refuses", [](flip::BackEndIR& t) { memberOf(t.root, "mCount").value.int_value = 13; },
       kRead},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::BackEndIR tree = before;
    c.change(tree);
    try
    {
      document.read(tree);
      ADD_FAILURE() << "the tree was read";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_FALSE(document.has_uncommitted_changes());
    EXPECT_TRUE(document.write().equal(before));
  }
}

TEST(DocumentTreeDeathTest, ADifferenceWithATreeOfAnotherModelIsFatal)
{
  flip::Document other(flip_test::sheetModel(), 1, 0, 1);
  const flip::BackEndIR foreign = other.write();
  flip::Document document(topModel(), 1, 0, 1);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::substract(foreign, document), fatalIn("modules/flip/src/detail/BackEndIRDiff"));
}

TEST(DocumentTreeDeathTest, ReadingWhileObserversRunIsFatal)
{
  Recorder observer;
  flip::Document document(topModel(), observer, 1, 0, 1);
  const flip::BackEndIR tree = document.write();
  observer.onChange = [&](flip::Object&) { document.read(tree); };
  document.root<Top>().mCount = 1;
  VANTREL_EXPECT_ASSERTION_DEATH(document.commit(), fatalIn("modules/flip/src/detail/DocumentBase"));
  observer.onChange = nullptr;
}

} // namespace
