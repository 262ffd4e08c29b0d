#include "BackEndTreeHelpers.h"
#include "TestModel.h"
#include "flip/BackEndMlCodec.h"
#include "flip/StreamBinOut.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;
using Bytes = std::vector<uint8_t>;

Bytes hex(const std::string& text)
{
  std::string digits;
  for (const char c : text)
    if (c != ' ')
      digits += c;
  return flip::BackEndMlCodec::decode_hexadecimal(digits);
}

TreeNode scalar(const char* typeName, Kind kind, const flip::Ref& ref = flip::Ref::null)
{
  TreeNode node;
  node.type_name = typeName;
  node.kind = kind;
  node.ref = ref;
  return node;
}

flip::Ref rootRef(uint64_t count)
{
  return flip::Ref::make(0, flip::Ref::get_root_actor(), count);
}

// Class "A", version "v1", one Int member "x" of 5.
flip::BackEndIR smallTree()
{
  flip::BackEndIR tree;
  tree.version = "v1";
  tree.root = scalar("A", Kind::object, rootRef(1));
  TreeNode x = scalar("flip.Int", Kind::int64, rootRef(2));
  x.value.int_value = 5;
  tree.root.members.emplace_back("x", x);
  collectNames(tree);
  return tree;
}

const char* const kSmallTreeBytes = "6a6f7921 666c6970 0000000000000002 7631"
                                    "0000000000000002 0000000000000001 41 00000000"
                                    "0000000000000008 666c69702e496e74 00000001"
                                    "0000000000000001 0000000000000001 78 00000000"
                                    "0000000000000000 0000000000000000"
                                    "0000000000000000 666c6970726f6f74 0000000000000001 00000000"
                                    "0000000000000001 00000000"
                                    "0000000000000000 666c6970726f6f74 0000000000000002 00000001 0000000000000005";

TEST(BinaryFormat, ASmallTreeIsWrittenAsTheKnownBytes)
{
  const flip::BackEndIR tree = smallTree();
  EXPECT_EQ(flip::BackEndMlCodec::encode_hexadecimal_bare(binaryOf(tree)),
            flip::BackEndMlCodec::encode_hexadecimal_bare(hex(kSmallTreeBytes)));

  flip::BackEndIR read;
  ASSERT_TRUE(readBinary(hex(kSmallTreeBytes), read));
  EXPECT_TRUE(read.equal(tree));
  EXPECT_EQ(read.version, "v1");
  EXPECT_EQ(read.type_names, (std::set<std::string>{"A", "flip.Int"}));
  EXPECT_EQ(read.member_names, std::set<std::string>{"x"});
  EXPECT_EQ(read.root.type_id, TreeNode::kUnsetTypeId);
  EXPECT_EQ(read.root.members.front().second.kind, Kind::int64);
}

TEST(BinaryFormat, AStringIsReadBackAsABlobWithoutTheStringFlag)
{
  flip::BackEndIR tree = smallTree();
  TreeNode text = scalar("flip.Blob", Kind::blob, rootRef(3));
  text.value.blob_is_string = true;
  tree.root.members.emplace_back("x", text);
  collectNames(tree);

  flip::BackEndIR read;
  ASSERT_TRUE(readBinary(binaryOf(tree), read));
  EXPECT_FALSE(read.equal(tree));
  const TreeNode& blob = read.root.members.back().second;
  EXPECT_TRUE(blob.value.blob_value.empty());
  EXPECT_FALSE(blob.value.blob_is_string);
  tree.root.members.back().second.value.blob_is_string = false;
  EXPECT_TRUE(read.equal(tree));
}

TEST(BinaryFormat, OnlyStreamsWithBothMagicsAreRecognised)
{
  struct Case
  {
    const char* name;
    Bytes bytes;
    bool recognised;
  };
  const Case cases[] = {
      {"both magics", hex("6a6f7921 666c6970"), true},
      {"joy! then other bytes", hex("6a6f7921 666c6971"), false},
      {"fewer than 8 bytes", hex("6a6f7921 666c69"), false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::DataProviderMemory provider(c.bytes);
    EXPECT_EQ(flip::BackEndBinary::is_format(provider), c.recognised);
  }
  flip::BackEndIR unregistered;
  flip::DataProviderMemory provider(hex(kSmallTreeBytes));
  EXPECT_FALSE(unregistered.read(provider));
}

// Builds streams field by field for the refusal cases.
class Stream
{
public:
  Stream& u64(uint64_t value) { return put(value); }
  Stream& u32(uint32_t value) { return put(value); }
  Stream& u8(uint8_t value) { return put(value); }
  Stream& text(const std::string& value) { return u64(value.size()).raw(Bytes(value.begin(), value.end())); }
  Stream& raw(const Bytes& value)
  {
    mBytes.insert(mBytes.end(), value.begin(), value.end());
    return *this;
  }
  Stream& ref(uint64_t user, uint64_t actor, uint64_t count) { return u64(user).u64(actor).u64(count); }
  Stream& table(const std::vector<std::pair<std::string, uint32_t>>& entries)
  {
    u64(entries.size());
    for (const auto& [name, id] : entries)
      text(name).u32(id);
    return *this;
  }
  // Header, version and tables of the refusal cases; the root node follows.
  static Stream head()
  {
    Stream stream;
    stream.u32(0x6A6F7921).u32(0x666C6970).text("v1");
    stream.table({{"A", 0},
                  {"flip.Bool", 1},
                  {"flip.Float", 2},
                  {"flip.Enum", 3},
                  {"flip.Blob", 4},
                  {"flip.Array", 5},
                  {"flip.Map", 6},
                  {"flip.Message", 7},
                  {"flip.ObjectRef", 8},
                  {"flip.Collection", 9}});
    stream.table({{"x", 0}}).table({{"E", 0}}).table({{"e", 0}});
    return stream;
  }
  // The root object with one member "x", whose node comes next.
  Stream& rootWithMember() { return ref(0, flip::Ref::get_root_actor(), 1).u32(0).u64(1).u32(0); }
  Stream& node(uint32_t type) { return ref(1, 1, ++mCount).u32(type); }

  const Bytes& bytes() const { return mBytes; }

private:
  template <class U>
  Stream& put(U value)
  {
    flip::StreamBinOut out(mBytes);
    out << value;
    return *this;
  }

  Bytes mBytes;
  uint64_t mCount = 1;
};

TEST(BinaryFormat, MalformedStreamsAreRefusedWithTheRefusingOperation)
{
  constexpr uint64_t kTooLong = 0x100000000ULL;
  Stream tooDeep = Stream::head().rootWithMember();
  for (size_t level = 0; level < flip::BackEndBinary::kMaxDepth + 5; ++level)
    tooDeep.node(0).u64(1).u32(0);
  tooDeep.node(7);

  struct Case
  {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  const Case cases[] = {
      {"bool byte 2", Stream::head().rootWithMember().node(1).u8(2).bytes(),
       "DataProviderBase &flip::DataProviderBase::operator>>(bool &)"},
      {"NaN float", Stream::head().rootWithMember().node(2).u64(0x7FF8000000000000ULL).bytes(),
       "void flip::BackEndBinary::read_float(DataProviderBase &, BackEndIR::Type &)"},
      {"unknown enum id", Stream::head().rootWithMember().node(3).u32(1).u32(0).bytes(),
       "void flip::BackEndBinary::read_enum(DataProviderBase &, BackEndIR::Type &)"},
      {"unknown enumerator id", Stream::head().rootWithMember().node(3).u32(0).u32(9).bytes(),
       "void flip::BackEndBinary::read_enum(DataProviderBase &, BackEndIR::Type &)"},
      {"unknown member-name id", Stream::head().ref(0, flip::Ref::get_root_actor(), 1).u32(0).u64(1).u32(4).bytes(),
       "void flip::BackEndBinary::read_object(DataProviderBase &, BackEndIR::Type &)"},
      {"unknown type-name id", Stream::head().rootWithMember().node(40).bytes(),
       "void flip::BackEndBinary::read(DataProviderBase &, BackEndIR::Type &)"},
      {"blob of 2^32 bytes", Stream::head().rootWithMember().node(4).u64(kTooLong).bytes(),
       "void flip::BackEndBinary::read_blob(DataProviderBase &, BackEndIR::Type &)"},
      {"blob longer than what remains", Stream::head().rootWithMember().node(4).u64(4).u8(1).bytes(),
       "virtual const uint8_t *flip::DataProviderMemory::pull(size_t)"},
      {"array key of 2^32 bytes", Stream::head().rootWithMember().node(5).u64(1).u64(kTooLong).bytes(),
       "void flip::BackEndBinary::read_array(DataProviderBase &, BackEndIR::Type &)"},
      {"map key longer than what remains", Stream::head().rootWithMember().node(6).u64(1).u64(kTooLong).bytes(),
       "void flip::BackEndBinary::read_map(DataProviderBase &, BackEndIR::Type &)"},
      {"a collection key twice",
       Stream::head().rootWithMember().node(9).u64(2).raw(Bytes(20, 0xAB)).node(7).raw(Bytes(20, 0xAB)).node(7).bytes(),
       "void flip::BackEndBinary::read_collection(DataProviderBase &, BackEndIR::Type &)"},
      {"an array key twice",
       Stream::head().rootWithMember().node(5).u64(2).u64(1).u8(0x40).node(7).u64(1).u8(0x40).node(7).bytes(),
       "void flip::BackEndBinary::read_array(DataProviderBase &, BackEndIR::Type &)"},
      {"a map key twice", Stream::head().rootWithMember().node(6).u64(2).text("k").node(7).text("k").node(7).bytes(),
       "void flip::BackEndBinary::read_map(DataProviderBase &, BackEndIR::Type &)"},
      {"version of 2^32 bytes", Stream().u32(0x6A6F7921).u32(0x666C6970).u64(kTooLong).bytes(),
       "virtual void flip::BackEndBinary::read(DataProviderBase &, BackEndIR &)"},
      {"name of 2^32 bytes", Stream().u32(0x6A6F7921).u32(0x666C6970).text("v1").u64(1).u64(kTooLong).bytes(),
       "void flip::BackEndBinary::read(DataProviderBase &, IdNameMap &)"},
      {"a user without a count", Stream::head().ref(1, 1, 0).u32(7).bytes(),
       "void flip::BackEndBinary::read(DataProviderBase &, BackEndIR::Type &)"},
      {"a target without a count", Stream::head().rootWithMember().node(8).ref(0, 5, 0).bytes(),
       "void flip::BackEndBinary::read(DataProviderBase &, BackEndIR::Type &)"},
      {"nesting deeper than the limit", tooDeep.bytes(),
       "void flip::BackEndBinary::read(DataProviderBase &, BackEndIR::Type &)"},
      {"other magics", Stream().u32(0x6A6F7921).u32(0).bytes(),
       "static void flip::BackEndBinary::read_header(DataProviderBase &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::BackEndIR tree;
    flip::DataProviderMemory provider(c.bytes);
    flip::BackEndBinary format;
    try
    {
      format.read(provider, tree);
      ADD_FAILURE() << "expected a refusal";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.message);
    }
    flip::BackEndIR throughTree;
    EXPECT_FALSE(readBinary(c.bytes, throughTree));
  }
}

TEST(BinaryFormat, NestingUpToTheLimitIsRead)
{
  Stream deep = Stream::head().rootWithMember();
  for (size_t level = 1; level < flip::BackEndBinary::kMaxDepth; ++level)
    deep.node(0).u64(1).u32(0);
  deep.node(7);
  flip::BackEndIR tree;
  ASSERT_TRUE(readBinary(deep.bytes(), tree));
  size_t depth = 0;
  for (const TreeNode* node = &tree.root; !node->members.empty(); node = &node->members.front().second)
    ++depth;
  EXPECT_EQ(depth, flip::BackEndBinary::kMaxDepth);
}

TEST(BinaryFormat, OddButWellFormedStreamsAreReadAsTheyCome)
{
  // Ids out of order; a member-name id twice; bytes after the root.
  Stream stream;
  stream.u32(0x6A6F7921).u32(0x666C6970).text("v1");
  stream.table({{"flip.Collection", 5}, {"A", 2}, {"flip.Message", 9}}).table({{"x", 3}}).table({}).table({});
  stream.ref(0, flip::Ref::get_root_actor(), 1).u32(2).u64(2);
  stream.u32(3).node(9);
  stream.u32(3).node(5).u64(1);
  stream.raw(Bytes(20, 0xAB)).node(2).u64(1).u32(3).node(9);
  stream.raw(Bytes{1, 2, 3});

  flip::BackEndIR tree;
  ASSERT_TRUE(readBinary(stream.bytes(), tree));
  EXPECT_EQ(tree.type_names, (std::set<std::string>{"A", "flip.Collection", "flip.Message"}));
  ASSERT_EQ(tree.root.members.size(), 2u);
  EXPECT_EQ(tree.root.members.front().first, "x");
  EXPECT_EQ(tree.root.members.back().first, "x");
  const TreeNode& collection = tree.root.members.back().second;
  EXPECT_EQ(collection.kind, Kind::collection);
  ASSERT_EQ(collection.collection.size(), 1u);
  const TreeNode& element = collection.collection.begin()->second;
  EXPECT_EQ(element.type_name, "A");
  EXPECT_EQ(element.members.size(), 1u);
}

TEST(BinaryFormat, RandomTreesRoundTrip)
{
  const uint32_t seed = 1217;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  RandomTrees trees(seed);
  for (int i = 0; i < 200; ++i)
  {
    const flip::BackEndIR tree = trees.make(5);
    const Bytes bytes = binaryOf(tree);
    flip::BackEndIR read;
    ASSERT_TRUE(readBinary(bytes, read)) << "tree " << i;
    EXPECT_TRUE(read.equal(tree)) << "tree " << i;
    EXPECT_EQ(read.version, tree.version);
    EXPECT_EQ(read.type_names, tree.type_names);
    EXPECT_EQ(read.member_names, tree.member_names);
    EXPECT_EQ(read.enum_names, tree.enum_names);
    EXPECT_EQ(read.enumerator_names, tree.enumerator_names);
    EXPECT_EQ(binaryOf(read), bytes) << "tree " << i;
  }
}

TEST(BinaryFormat, TruncatedAndCorruptedStreamsAreRefusedCleanly)
{
  const uint32_t seed = 4242;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  RandomTrees trees(seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 40; ++i)
  {
    const Bytes bytes = binaryOf(trees.make(3));
    for (size_t size = 0; size < bytes.size(); ++size)
    {
      flip::BackEndIR read;
      ASSERT_FALSE(readBinary(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size)), read))
          << "tree " << i << " cut at " << size;
    }
    for (int damage = 0; damage < 50; ++damage)
    {
      Bytes damaged = bytes;
      for (int flips = std::uniform_int_distribution<int>(1, 4)(random); flips > 0; --flips)
        damaged[std::uniform_int_distribution<size_t>(0, damaged.size() - 1)(random)] = static_cast<uint8_t>(random());
      flip::BackEndIR read;
      if (!readBinary(damaged, read))
        continue;
      // What reads at all reads consistently.
      flip::BackEndIR again;
      ASSERT_TRUE(readBinary(binaryOf(read), again)) << "tree " << i << " damage " << damage;
      EXPECT_TRUE(again.equal(read)) << "tree " << i << " damage " << damage;
    }
  }
}

TEST(TreeForm, NodesCompareByReferenceNameKindAndContent)
{
  struct Case
  {
    const char* name;
    void (*change)(TreeNode&);
    bool equal;
  };
  const Case cases[] = {
      {"unchanged", [](TreeNode&) {}, true},
      {"type id", [](TreeNode& node) { node.type_id = 3; }, true},
      {"reference", [](TreeNode& node) { node.ref = rootRef(9); }, false},
      {"type name", [](TreeNode& node) { node.type_name = "B"; }, false},
      {"member name", [](TreeNode& node) { node.members.front().first = "y"; }, false},
      {"member value", [](TreeNode& node) { node.members.front().second.value.int_value = 6; }, false},
      {"member kind", [](TreeNode& node) { node.members.front().second.kind = Kind::boolean; }, false},
      {"extra member", [](TreeNode& node) { node.members.push_back(node.members.front()); }, false},
      {"an unused value field", [](TreeNode& node) { node.members.front().second.value.bool_value = true; }, true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const TreeNode original = smallTree().root;
    TreeNode changed = original;
    c.change(changed);
    EXPECT_EQ(original.equal(changed), c.equal);
    EXPECT_EQ(changed.equal(original), c.equal);
  }

  TreeNode positive = scalar("flip.Float", Kind::float64);
  TreeNode negative = positive;
  negative.value.float_value = -0.0;
  EXPECT_TRUE(positive.equal(negative));
  TreeNode text = scalar("flip.Blob", Kind::blob);
  TreeNode blob = text;
  text.value.blob_is_string = true;
  EXPECT_FALSE(text.equal(blob));
  EXPECT_TRUE(flip::BackEndIR().equal(flip::BackEndIR()));
}

TEST(TreeForm, WalkVisitsANodeThenWhatLiesBelowItInOrder)
{
  flip::BackEndIR tree = smallTree();
  TreeNode array = scalar("flip.Array", Kind::array, rootRef(3));
  const flip::KeyFloat first = flip::KeyFloat::generate_deterministic(flip::KeyFloat::zero, flip::KeyFloat::one);
  array.array.emplace(flip::KeyFloat::generate_deterministic(first, flip::KeyFloat::one),
                      scalar("flip.Bool", Kind::boolean, rootRef(5)));
  array.array.emplace(first, scalar("flip.Bool", Kind::boolean, rootRef(4)));
  tree.root.members.emplace_back("items", array);
  // Elements of a node whose kind is not a container are not walked.
  tree.root.members.front().second.map.emplace(flip::KeyBlob("k"), scalar("flip.Int", Kind::int64, rootRef(9)));

  std::vector<uint64_t> counts;
  flip::walk(tree.root, [&](TreeNode& node) { counts.push_back(node.ref.count()); });
  EXPECT_EQ(counts, (std::vector<uint64_t>{1, 2, 3, 4, 5}));

  const flip::BackEndIR& constTree = tree;
  size_t visited = 0;
  flip::walk(constTree.root, [&](const TreeNode&) { ++visited; });
  EXPECT_EQ(visited, 5u);
}

TEST(TreeForm, ClearUnbindsAndForgetsTheNamesButKeepsTheNodes)
{
  flip::BackEndIR tree = smallTree();
  EXPECT_TRUE(flip::BackEndIR().empty());
  EXPECT_FALSE(tree.empty());
  tree.clear();
  EXPECT_TRUE(tree.type_names.empty());
  EXPECT_TRUE(tree.member_names.empty());
  EXPECT_EQ(tree.version, "v1");
  EXPECT_TRUE(tree.root.equal(smallTree().root));
}

TEST(TreeForm, CopiesAndMovesKeepTheRegisteredFormats)
{
  flip::BackEndIR registered;
  registered.register_backend<flip::BackEndBinary>();
  flip::BackEndIR copy(registered);
  flip::BackEndIR moved(std::move(registered));
  for (flip::BackEndIR* tree : {&copy, &moved})
  {
    const Bytes bytes = hex(kSmallTreeBytes);
    flip::DataProviderMemory provider(bytes);
    EXPECT_TRUE(tree->read(provider));
    EXPECT_TRUE(tree->equal(smallTree()));
  }
}

class Part : public flip::Object
{
public:
  flip::Int mSize;
};

class Whole : public flip::Object
{
public:
  Part mPart;
  flip::Bool mOn;
};

struct TreeModel
{
};

// A model of its own, so that no other test sees its declarations.
const flip::DataModelBase& treeModel()
{
  using Model = flip::DataModel<TreeModel>;
  if (!Model::has<Whole>())
  {
    Model::version("tree.rev.1");
    flip::Class<Part>::declare().name("tree.Part").member<flip::Int, &Part::mSize>("mSize");
    Model::add<Part>();
    flip::Class<Whole>::declare()
        .name("tree.Whole")
        .member<Part, &Whole::mPart>("mPart")
        .member<flip::Bool, &Whole::mOn>("mOn");
    Model::add<Whole>();
  }
  return Model::use();
}

// Whole { mPart: Part { mSize }, mOn }, kinds not yet known.
flip::BackEndIR modelTree()
{
  flip::BackEndIR tree;
  TreeNode part = scalar("tree.Part", Kind::none);
  part.members = {{"mSize", scalar("flip.Int", Kind::none)}};
  tree.root = scalar("tree.Whole", Kind::none, rootRef(1));
  tree.root.members = {{"mPart", part}, {"mOn", scalar("flip.Bool", Kind::none)}};
  return tree;
}

TEST(TreeTypeIds, ConsolidationSetsTheTypeIdsAndKindsOfTheBoundModel)
{
  flip::BackEndIR tree = modelTree();
  const flip::DataModelBase& model = treeModel();
  tree.impl_consolidate_typeid(model);
  EXPECT_EQ(&tree.data_model(), &model);
  const TreeNode& part = tree.root.members.front().second;
  EXPECT_EQ(tree.root.type_id, 11u);
  EXPECT_EQ(tree.root.kind, Kind::object);
  EXPECT_EQ(part.type_id, 10u);
  EXPECT_EQ(part.members.front().second.type_id, 1u);
  EXPECT_EQ(part.members.front().second.kind, Kind::int64);
  EXPECT_EQ(tree.root.members.back().second.type_id, 0u);
  EXPECT_EQ(tree.root.members.back().second.kind, Kind::boolean);
}

TEST(TreeTypeIds, AClassTheModelDoesNotDeclareIsRefused)
{
  flip::BackEndIR tree = modelTree();
  tree.root.members.front().second.members.front().second.type_name = "tree.Unknown";
  EXPECT_THROW(tree.impl_consolidate_typeid(treeModel()), std::runtime_error);
}

TEST(TreeFormDeathTest, TheDataModelOfAnUnboundTreeIsFatal)
{
  const flip::BackEndIR tree;
  VANTREL_EXPECT_ASSERTION_DEATH(tree.data_model(), fatalIn("modules/flip/src/BackEndIR"));
}

TEST(TreeFormDeathTest, WritingANodeWithoutAKindOrANameOutsideTheSetsIsFatal)
{
  flip::BackEndIR tree = smallTree();
  tree.root.members.front().second.kind = Kind::none;
  VANTREL_EXPECT_ASSERTION_DEATH(binaryOf(tree), fatalIn("modules/flip/src/BackEndBinary"));
  flip::BackEndIR unnamed = smallTree();
  unnamed.member_names.clear();
  VANTREL_EXPECT_ASSERTION_DEATH(binaryOf(unnamed), fatalIn("modules/flip/src/BackEndBinary"));
}

} // namespace
