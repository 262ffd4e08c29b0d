#include "TestModel.h"
#include "flip/Array.h"
#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Map.h"
#include "vantrel/testing/DeathTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using flip_test::fatalIn;
using Node = flip::BackEndIR::Type;
using Kind = Node::Kind;
using Generator = flip::BackEndIR::ConverterCollectionKeyGenerator;

// The first version of a small song model...
namespace v1
{
enum class Mode
{
  slow,
  fast,
};

class Clip : public flip::Object
{
public:
  flip::Int mLength;
  flip::String mName;
};

class Song : public flip::Object
{
public:
  flip::Int mTempo;
  flip::Array<Clip> mClips;
  flip::Enum<Mode> mMode;
};

struct Model
{
};

const flip::DataModelBase& model()
{
  using M = flip::DataModel<Model>;
  if (!M::has<Song>())
  {
    M::version("conv.rev.1");
    flip::EnumClass<Mode>::declare().name("conv.Mode").enumerator<Mode::slow>("slow").enumerator<Mode::fast>("fast");
    M::add<Mode>();
    flip::Class<Clip>::declare()
        .name("conv.Clip")
        .member<flip::Int, &Clip::mLength>("mLength")
        .member<flip::String, &Clip::mName>("mName");
    M::add<Clip>();
    flip::Class<Song>::declare()
        .name("conv.Song")
        .member<flip::Int, &Song::mTempo>("mTempo")
        .member<flip::Array<Clip>, &Song::mClips>("mClips")
        .member<flip::Enum<Mode>, &Song::mMode>("mMode");
    M::add<Song>();
  }
  return M::use();
}
} // namespace v1

// ...and the next: clips lose their name and can be muted, songs gain a
// swing, markers and named markers.
namespace v2
{
// The same enumerators under other numbers, and one more.
enum class Mode
{
  fast,
  medium,
  slow,
};

class Clip : public flip::Object
{
public:
  flip::Int mLength;
  flip::Bool mMuted;
};

class Marker : public flip::Object
{
public:
  flip::Int mBeat;
};

class Song : public flip::Object
{
public:
  flip::Int mTempo;
  flip::Array<Clip> mClips;
  flip::Enum<Mode> mMode;
  flip::Float mSwing;
  flip::Collection<Marker> mMarkers;
  flip::Map<Marker> mNamed;
};

struct Model
{
};

const flip::DataModelBase& model()
{
  using M = flip::DataModel<Model>;
  if (!M::has<Song>())
  {
    M::version("conv.rev.2");
    flip::EnumClass<Mode>::declare()
        .name("conv.Mode")
        .enumerator<Mode::fast>("fast")
        .enumerator<Mode::medium>("medium")
        .enumerator<Mode::slow>("slow");
    M::add<Mode>();
    flip::Class<Clip>::declare()
        .name("conv.Clip")
        .member<flip::Int, &Clip::mLength>("mLength")
        .member<flip::Bool, &Clip::mMuted>("mMuted");
    M::add<Clip>();
    flip::Class<Marker>::declare().name("conv.Marker").member<flip::Int, &Marker::mBeat>("mBeat");
    M::add<Marker>();
    flip::Class<Song>::declare()
        .name("conv.Song")
        .member<flip::Int, &Song::mTempo>("mTempo")
        .member<flip::Array<Clip>, &Song::mClips>("mClips")
        .member<flip::Enum<Mode>, &Song::mMode>("mMode")
        .member<flip::Float, &Song::mSwing>("mSwing")
        .member<flip::Collection<Marker>, &Song::mMarkers>("mMarkers")
        .member<flip::Map<Marker>, &Song::mNamed>("mNamed");
    M::add<Song>();
  }
  return M::use();
}
} // namespace v2

Node nodeOf(Kind kind, const char* typeName)
{
  Node node;
  node.kind = kind;
  node.type_name = typeName;
  return node;
}

// An object with one Int member "a".
Node objectNode()
{
  Node node = nodeOf(Kind::object, "conv.Thing");
  node.members.emplace_back("a", nodeOf(Kind::int64, "flip.Int"));
  return node;
}

flip::BackEndIR treeOfVersion(const std::string& version)
{
  flip::BackEndIR tree;
  tree.version = version;
  return tree;
}

// Whatever the refusing operation got to see, the node is as it was.
bool same(const Node& a, const Node& b)
{
  return a.equal(b) && a.collection.size() == b.collection.size() && a.array.size() == b.array.size()
         && a.map.size() == b.map.size() && a.value.blob_is_string == b.value.blob_is_string;
}

TEST(TreeEditing, RefusalsNameTheOperationAndChangeNothing)
{
  const std::string kSetClass = "void flip::BackEndIR::Type::object_set_class(std::string)";
  const std::string kMember = "BackEndIR::Type::Member &flip::BackEndIR::Type::member(std::string)";
  const std::string kCheck = "void flip::BackEndIR::Type::object_check_member(std::string)";
  const std::string kAddObject =
      "BackEndIR::Type::Member &flip::BackEndIR::Type::object_add_member_object(std::string, std::string)";
  const std::string kRemove = "void flip::BackEndIR::Type::object_remove_member(std::string)";
  const std::string kCollectionObject = "BackEndIR::Type::CollectionElement "
                                        "&flip::BackEndIR::Type::collection_add_object(std::string, "
                                        "ConverterCollectionKeyGenerator &)";
  const std::string kCollectionAdd =
      "BackEndIR::Type::CollectionElement &flip::BackEndIR::Type::collection_add(const CollectionElement &)";
  const std::string kArrayObject =
      "BackEndIR::Type::ArrayElement &flip::BackEndIR::Type::array_add_object(std::string, "
      "std::map<KeyFloat, Type>::iterator)";
  const std::string kArrayAdd = "BackEndIR::Type::ArrayElement &flip::BackEndIR::Type::array_add(const ArrayElement &)";
  const std::string kMapObject =
      "BackEndIR::Type::MapElement &flip::BackEndIR::Type::map_add_object(std::string, KeyBlob)";
  const std::string kMapAdd = "BackEndIR::Type::MapElement &flip::BackEndIR::Type::map_add(const MapElement &)";

  const flip::BackEndIR tree = treeOfVersion("conv.rev.1");
  Generator generator(tree);
  const flip::KeyRandom collectionKey(flip::KeyRandom::Bytes{1});
  const flip::KeyFloat arrayKey = flip::KeyFloat::generate_deterministic(flip::KeyFloat::zero, flip::KeyFloat::one);
  const flip::KeyBlob mapKey("taken");
  Node collection = nodeOf(Kind::collection, "flip.Collection");
  collection.collection.emplace(collectionKey, objectNode());
  Node array = nodeOf(Kind::array, "flip.Array");
  array.array.emplace(arrayKey, objectNode());
  Node map = nodeOf(Kind::map, "flip.Map");
  map.map.emplace(mapKey, objectNode());
  const Node object = objectNode();
  const Node number = nodeOf(Kind::int64, "flip.Int");
  const Node flag = nodeOf(Kind::boolean, "flip.Bool");

  struct Case
  {
    const char* name;
    Node node;
    std::function<void(Node&)> edit;
    std::string error;
  };
  const Case cases[] = {
      {"a class on a value", number, [](Node& n) { n.object_set_class("conv.Other"); }, kSetClass},
      {"a class name with a space", object, [](Node& n) { n.object_set_class("conv Other"); }, kSetClass},
      {"an empty class name", object, [](Node& n) { n.object_set_class(""); }, kSetClass},
      {"a class name above 0x7E", object, [](Node& n) { n.object_set_class("conv.\x7F"); }, kSetClass},
      {"a member that is not there", object, [](Node& n) { n.member("b"); }, kMember},
      {"a member of a value", number, [](Node& n) { n.member("a"); }, kMember},
      {"a member name in use", object, [](Node& n) { n.object_check_member("a"); }, kCheck},
      {"a member name with a space", object, [](Node& n) { n.object_check_member("b c"); }, kCheck},
      {"a member added to a value", number, [](Node& n) { n.object_check_member("b"); }, kCheck},
      {"an int member under a name in use", object, [](Node& n) { n.object_add_member_int("a", 1); }, kCheck},
      {"a string member under a bad name", object, [](Node& n) { n.object_add_member_string("", "x"); }, kCheck},
      {"a map member on a value", number, [](Node& n) { n.object_add_member_map("m"); }, kCheck},
      {"an object member under a name in use", object, [](Node& n) { n.object_add_member_object("a", "conv.Clip"); },
       kCheck},
      {"an object member of a bad class name", object, [](Node& n) { n.object_add_member_object("b", "conv Clip"); },
       kAddObject},
      {"removing a member that is not there", object, [](Node& n) { n.object_remove_member("b"); }, kRemove},
      {"removing a member of a value", number, [](Node& n) { n.object_remove_member("a"); }, kRemove},
      {"a bool set on an int", number, [](Node& n) { n.value_set_bool(true); },
       "void flip::BackEndIR::Type::value_set_bool(bool)"},
      {"an int set on a bool", flag, [](Node& n) { n.value_set_int(1); },
       "void flip::BackEndIR::Type::value_set_int(int64_t)"},
      {"a float set on an int", number, [](Node& n) { n.value_set_float(1.0); },
       "void flip::BackEndIR::Type::value_set_float(double)"},
      {"an enum set on an int", number, [](Node& n) { n.value_set_enum("e", "a"); },
       "void flip::BackEndIR::Type::value_set_enum(std::string, std::string)"},
      {"a reference set on an int", number, [](Node& n) { n.value_set_object_ref(flip::Ref::root); },
       "void flip::BackEndIR::Type::value_set_object_ref(flip::Ref)"},
      {"bytes set on an object", object, [](Node& n) { n.value_set_blob({1}); },
       "void flip::BackEndIR::Type::value_set_blob(const std::vector<uint8_t> &)"},
      {"a string set on an int", number, [](Node& n) { n.value_set_string("x"); },
       "void flip::BackEndIR::Type::value_set_string(std::string)"},
      {"a collection object in an array", array, [&](Node& n) { n.collection_add_object("conv.Clip", generator); },
       kCollectionObject},
      {"a collection object of a bad class name", collection, [&](Node& n) { n.collection_add_object("", generator); },
       kCollectionObject},
      {"a collection element under a taken key", collection,
       [&](Node& n) {
         n.collection_add({collectionKey, objectNode()});
       },
       kCollectionAdd},
      {"a collection element in a map", map,
       [&](Node& n) {
         n.collection_add({collectionKey, objectNode()});
       },
       kCollectionAdd},
      {"an array object in a collection", collection, [](Node& n) { n.array_add_object("conv.Clip", n.array.end()); },
       kArrayObject},
      {"an array object of a bad class name", array, [](Node& n) { n.array_add_object("a b", n.array.end()); },
       kArrayObject},
      {"an array element under a taken key", array,
       [&](Node& n) {
         n.array_add({arrayKey, objectNode()});
       },
       kArrayAdd},
      {"a map object under a taken key", map, [&](Node& n) { n.map_add_object("conv.Clip", mapKey); }, kMapObject},
      {"a map object of a bad class name", map, [](Node& n) { n.map_add_object("", flip::KeyBlob("new")); },
       kMapObject},
      {"a map object in an array", array, [](Node& n) { n.map_add_object("conv.Clip", flip::KeyBlob("new")); },
       kMapObject},
      {"a map element under a taken key", map,
       [&](Node& n) {
         n.map_add({mapKey, objectNode()});
       },
       kMapAdd},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Node node = c.node;
    try
    {
      c.edit(node);
      ADD_FAILURE() << "the edit was made";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_EQ(error.what(), c.error);
    }
    EXPECT_TRUE(same(node, c.node));
  }
}

TEST(TreeEditing, AddedMembersAreNewNodesOfTheirKindAtTheEnd)
{
  struct Case
  {
    const char* name;
    std::function<Node::Member&(Node&)> add;
    const char* typeName;
    Kind kind;
    std::function<bool(const Node::Value&)> holds;
  };
  const std::vector<uint8_t> bytes{1, 2};
  const Case cases[] = {
      {"bool", [](Node& n) -> Node::Member& { return n.object_add_member_bool("m", true); }, "flip.Bool", Kind::boolean,
       [](const Node::Value& v) { return v.bool_value; }},
      {"int", [](Node& n) -> Node::Member& { return n.object_add_member_int("m", -4); }, "flip.Int", Kind::int64,
       [](const Node::Value& v) { return v.int_value == -4; }},
      {"float", [](Node& n) -> Node::Member& { return n.object_add_member_float("m", 0.25); }, "flip.Float",
       Kind::float64, [](const Node::Value& v) { return v.float_value == 0.25; }},
      {"enum", [](Node& n) -> Node::Member& { return n.object_add_member_enum("m", "e.E", "one"); }, "flip.Enum",
       Kind::enumeration,
       [](const Node::Value& v) { return v.enum_value.first == "e.E" && v.enum_value.second == "one"; }},
      {"object ref", [](Node& n) -> Node::Member& { return n.object_add_member_object_ref("m", flip::Ref::root); },
       "flip.ObjectRef", Kind::object_ref, [](const Node::Value& v) { return v.ref_value == flip::Ref::root; }},
      {"blob", [&](Node& n) -> Node::Member& { return n.object_add_member_blob("m", bytes); }, "flip.Blob", Kind::blob,
       [&](const Node::Value& v) { return v.blob_value == bytes && !v.blob_is_string; }},
      {"string", [](Node& n) -> Node::Member& { return n.object_add_member_string("m", "ab"); }, "flip.Blob",
       Kind::blob,
       [](const Node::Value& v) {
         return v.blob_value == std::vector<uint8_t>{'a', 'b'} && v.blob_is_string;
       }},
      {"vector", [](Node& n) -> Node::Member& { return n.object_add_member_vector("m"); }, "flip.Blob", Kind::blob,
       [](const Node::Value& v) { return v.blob_value.empty() && !v.blob_is_string; }},
      {"collection", [](Node& n) -> Node::Member& { return n.object_add_member_collection("m"); }, "flip.Collection",
       Kind::collection, nullptr},
      {"optional", [](Node& n) -> Node::Member& { return n.object_add_member_optional("m"); }, "flip.Collection",
       Kind::collection, nullptr},
      {"variant", [](Node& n) -> Node::Member& { return n.object_add_member_variant("m"); }, "flip.Collection",
       Kind::collection, nullptr},
      {"array", [](Node& n) -> Node::Member& { return n.object_add_member_array("m"); }, "flip.Array", Kind::array,
       nullptr},
      {"map", [](Node& n) -> Node::Member& { return n.object_add_member_map("m"); }, "flip.Map", Kind::map, nullptr},
      {"message", [](Node& n) -> Node::Member& { return n.object_add_member_message("m"); }, "flip.Message",
       Kind::message, nullptr},
      {"object", [](Node& n) -> Node::Member& { return n.object_add_member_object("m", "conv.Clip"); }, "conv.Clip",
       Kind::object, nullptr},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Node object = objectNode();
    Node::Member& added = c.add(object);
    EXPECT_EQ(&added, &object.members.back());
    ASSERT_EQ(object.members.size(), 2u);
    EXPECT_EQ(added.first, "m");
    EXPECT_EQ(added.second.type_name, c.typeName);
    EXPECT_EQ(added.second.kind, c.kind);
    EXPECT_EQ(added.second.ref, flip::Ref::null);
    EXPECT_EQ(added.second.type_id, Node::kUnsetTypeId);
    EXPECT_TRUE(added.second.members.empty());
    if (c.holds)
    {
      EXPECT_TRUE(c.holds(added.second.value));
    }
    EXPECT_EQ(&object.member("m"), &added);
  }
}

TEST(TreeEditing, ValuesAreSetAndMembersRemovedInPlace)
{
  Node blob = nodeOf(Kind::blob, "flip.Blob");
  blob.value_set_string("hi");
  EXPECT_TRUE(blob.value.blob_is_string);
  blob.value_set_blob({7});
  EXPECT_FALSE(blob.value.blob_is_string);
  EXPECT_EQ(blob.value.blob_value, std::vector<uint8_t>{7});
  EXPECT_EQ(blob.type_name, "flip.Blob");

  Node object = objectNode();
  object.object_add_member_int("b", 2);
  object.object_add_member_int("c", 3);
  object.object_remove_member("b");
  ASSERT_EQ(object.members.size(), 2u);
  EXPECT_EQ(object.members.back().first, "c");
  object.object_set_class("conv.Renamed");
  EXPECT_EQ(object.get_class(), "conv.Renamed");
}

TEST(TreeEditing, NewObjectElementsGoUnderFreshKeysWithTheClassAndNoReference)
{
  const flip::BackEndIR tree = treeOfVersion("conv.rev.1");
  Generator generator(tree);
  Node collection = nodeOf(Kind::collection, "flip.Collection");
  auto& added = collection.collection_add_object("conv.Clip", generator);
  EXPECT_EQ(added.second.type_name, "conv.Clip");
  EXPECT_EQ(added.second.kind, Kind::object);
  EXPECT_EQ(added.second.ref, flip::Ref::null);
  EXPECT_TRUE(added.second.members.empty());
  const flip::KeyRandom key(flip::KeyRandom::Bytes{3});
  Node* inserted = &collection.collection_add({key, objectNode()}).second;
  EXPECT_EQ(inserted, &collection.collection.at(key));

  // Array keys lie between the neighbours of the position, the same for the same edits.
  Node array = nodeOf(Kind::array, "flip.Array");
  const flip::KeyFloat last = array.array_add_object("conv.Clip", array.array.end()).first;
  const flip::KeyFloat first = array.array_add_object("conv.Clip", array.array.begin()).first;
  const flip::KeyFloat middle = array.array_add_object("conv.Clip", array.array.find(last)).first;
  EXPECT_TRUE(first < middle && middle < last);
  EXPECT_EQ(last, flip::KeyFloat::generate_deterministic(flip::KeyFloat::zero, flip::KeyFloat::one));
  EXPECT_EQ(middle, flip::KeyFloat::generate_deterministic(first, last));
  EXPECT_EQ(array.array_add({flip::KeyFloat::generate_deterministic(last, flip::KeyFloat::one), objectNode()})
                .second.type_name,
            "conv.Thing");

  Node map = nodeOf(Kind::map, "flip.Map");
  EXPECT_EQ(map.map_add_object("conv.Clip", flip::KeyBlob("k")).first, flip::KeyBlob("k"));
  EXPECT_EQ(map.map_add({flip::KeyBlob("l"), objectNode()}).first, flip::KeyBlob("l"));
  EXPECT_EQ(map.map.size(), 2u);
}

TEST(TreeConversionKeys, TheSameVersionDrawsTheSameKeysAndTakenKeysAreSkipped)
{
  const flip::BackEndIR tree = treeOfVersion("conv.rev.1");
  Generator a(tree);
  Generator b(tree);
  std::vector<flip::KeyRandom> keys;
  for (int i = 0; i < 4; ++i)
  {
    keys.push_back(a.impl_get());
    EXPECT_EQ(b.impl_get(), keys.back());
  }
  EXPECT_NE(keys[0], keys[1]);
  Generator other(treeOfVersion("conv.rev.2"));
  EXPECT_NE(other.impl_get(), keys[0]);

  // A collection that already holds the first two keys gets the third.
  Generator c(tree);
  Node::Collection elements;
  elements.emplace(keys[0], Node());
  elements.emplace(keys[1], Node());
  EXPECT_EQ(c.impl_emplace(elements).first, keys[2]);
  EXPECT_EQ(elements.size(), 3u);
}

TEST(TreeConversionKeys, SeedsAreTheVersionsCharactersAsSignedBytes)
{
  // An independent reading of the seeding: the default state reseeded by the
  // standard seed sequence over the sign-extended characters.
  const std::string version = "v\xE9.1";
  std::seed_seq sequence{uint32_t('v'), uint32_t(0xFFFFFFE9), uint32_t('.'), uint32_t('1')};
  std::mt19937 engine(sequence);
  flip::KeyRandom::Bytes expected;
  for (auto& byte : expected)
    byte = uint8_t(engine());
  Generator generator(treeOfVersion(version));
  EXPECT_EQ(generator.impl_get(), flip::KeyRandom(expected));
}

TEST(TreeConversionDeathTest, AGeneratorOfATreeWithoutVersionIsFatal)
{
  const flip::BackEndIR tree;
  VANTREL_EXPECT_ASSERTION_DEATH(Generator{tree}, fatalIn("modules/flip/src/BackEndIR"));
}

// Song { mTempo, mClips: [Clip { mLength, mName }] } under the root, as a
// document of the first model writes it.
flip::BackEndIR oldSongTree(int clips)
{
  flip::Document document(v1::model(), 1, 0, 1);
  auto& song = document.root<v1::Song>();
  song.mTempo = 120;
  song.mMode = v1::Mode::fast;
  for (int i = 0; i < clips; ++i)
  {
    auto clip = song.mClips.emplace(song.mClips.end());
    clip->mLength = i + 1;
    clip->mName = "clip" + std::to_string(i);
  }
  document.commit();
  return document.write();
}

TEST(TreeConversion, CompletionNumbersMembersInPreOrderAndNewElementsInFreshBlocks)
{
  flip::BackEndIR tree = treeOfVersion("conv.rev.1");
  tree.root = objectNode();
  tree.root.ref = flip::Ref::root;
  Node& a = tree.root.member("a").second;
  a.ref = flip::Ref::root + 7; // renumbered to its position
  tree.root.object_add_member_int("b", 0);
  tree.root.object_add_member_int("c", 0);
  Node& inner = tree.root.object_add_member_object("d", "conv.Inner").second;
  inner.object_add_member_int("x", 0);
  Node& bag = tree.root.object_add_member_collection("e").second;
  Generator generator(tree);
  bag.collection_add_object("conv.Clip", generator).second.object_add_member_int("n", 0);
  bag.collection_add_object("conv.Clip", generator);
  Node& list = tree.root.object_add_member_array("f").second;
  list.array_add_object("conv.Clip", list.array.end());
  tree.root.object_remove_member("b");

  tree.complete_conversion("conv.rev.2");
  EXPECT_EQ(tree.version, "conv.rev.2");
  const flip::Ref root = flip::Ref::root;
  EXPECT_EQ(tree.root.ref, root);
  EXPECT_EQ(tree.root.member("a").second.ref, root + 1);
  EXPECT_EQ(tree.root.member("c").second.ref, root + 2);
  EXPECT_EQ(inner.ref, root + 3);
  EXPECT_EQ(inner.member("x").second.ref, root + 4);
  EXPECT_EQ(bag.ref, root + 5);
  EXPECT_EQ(list.ref, root + 6);
  // The highest root-actor count is 7, in the first block: new elements take
  // the next blocks in the order the numbering meets them.
  std::vector<flip::Ref> elements;
  for (auto& [key, element] : bag.collection)
    elements.push_back(element.ref);
  elements.push_back(list.array.begin()->second.ref);
  EXPECT_EQ(elements, (std::vector<flip::Ref>{root + 1024, root + 2048, root + 3072}));
  for (auto& [key, element] : bag.collection)
    for (auto& member : element.members)
      EXPECT_EQ(member.second.ref, element.ref + 1);
}

TEST(TreeConversion, CompletionKeepsTheReferencesOfElementsAndStartsAfterTheHighestBlock)
{
  flip::BackEndIR tree = oldSongTree(2);
  Node& clips = tree.root.member("mClips").second;
  std::vector<flip::Ref> before;
  for (auto& [key, clip] : clips.array)
    before.push_back(clip.ref);
  Node& far = clips.array.begin()->second;
  far.ref = flip::Ref::root + 5000; // a root-actor element in the block from 4097
  clips.array_add_object("conv.Clip", clips.array.end());
  tree.complete_conversion("conv.rev.2");
  EXPECT_EQ(far.ref, flip::Ref::root + 5000);
  EXPECT_EQ(std::next(clips.array.begin())->second.ref, before[1]);
  EXPECT_EQ(std::prev(clips.array.end())->second.ref, flip::Ref::root + 5120);
}

TEST(TreeConversion, AnInvalidVersionIsRefusedBeforeAnythingChanges)
{
  for (const char* version : {"", "conv rev.2", "conv.\x80"})
  {
    SCOPED_TRACE(version);
    flip::BackEndIR tree = oldSongTree(1);
    tree.root.member("mClips").second.array_add_object("conv.Clip", tree.root.member("mClips").second.array.end());
    const flip::BackEndIR original = tree;
    try
    {
      tree.complete_conversion(version);
      ADD_FAILURE() << "the version was taken";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), "void flip::BackEndIR::complete_conversion(std::string)");
    }
    EXPECT_EQ(tree.version, "conv.rev.1");
    EXPECT_TRUE(tree.equal(original));
  }
}

TEST(TreeConversionDeathTest, CompletingWithTheSameVersionIsFatal)
{
  flip::BackEndIR tree = oldSongTree(1);
  VANTREL_EXPECT_ASSERTION_DEATH(tree.complete_conversion("conv.rev.1"), fatalIn("modules/flip/src/BackEndIR"));
}

TEST(TreeConversion, AConvertedOldTreeIsReadIntoADocumentOfTheNewModel)
{
  flip::BackEndIR tree = oldSongTree(2);
  Node& song = tree.root;
  Node& clips = song.member("mClips").second;
  for (auto& [key, clip] : clips.array)
  {
    clip.object_remove_member("mName");
    clip.object_add_member_bool("mMuted", true);
  }
  Node& fresh = clips.array_add_object("conv.Clip", clips.array.begin()).second;
  fresh.object_add_member_int("mLength", 9);
  fresh.object_add_member_bool("mMuted", false);
  song.object_add_member_float("mSwing", 0.5);
  Generator generator(tree);
  Node& markers = song.object_add_member_collection("mMarkers").second;
  markers.collection_add_object("conv.Marker", generator).second.object_add_member_int("mBeat", 4);
  song.object_add_member_map("mNamed")
      .second.map_add_object("conv.Marker", flip::KeyBlob("intro"))
      .second.object_add_member_int("mBeat", 1);
  tree.complete_conversion("conv.rev.2");

  flip::Document document(v2::model(), 1, 0, 1);
  document.read(tree);
  document.commit();
  auto& root = document.root<v2::Song>();
  EXPECT_EQ(root.mTempo, 120);
  EXPECT_EQ(root.mSwing, 0.5);
  // Enumerators travel by name: "fast" is 1 in the old model and 0 here.
  EXPECT_EQ(root.mMode.value(), v2::Mode::fast);
  std::vector<std::pair<int64_t, bool>> read;
  for (const auto& clip : root.mClips)
    read.emplace_back(clip.mLength, clip.mMuted);
  EXPECT_EQ(read, (std::vector<std::pair<int64_t, bool>>{{9, false}, {1, true}, {2, true}}));
  ASSERT_EQ(std::distance(root.mMarkers.begin(), root.mMarkers.end()), 1);
  EXPECT_EQ(root.mMarkers.begin()->mBeat, 4);
  EXPECT_EQ(root.mNamed.begin()->mBeat, 1);
  EXPECT_TRUE(document.write().equal(tree));
}

} // namespace
