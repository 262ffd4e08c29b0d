// A random song tree, built by walking the class descriptions of the data
// model (so every class and every kind of member takes part, whatever the
// schema holds), read into a document, written in the binary format and read
// back into a second document, must come back unchanged.

#include "flip/BackEndBinary.h"
#include "flip/BackEndIR.h"
#include "flip/Collection.h"
#include "flip/ContainerType.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"
#include "flip/Document.h"
#include "flip/Enum.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FSong.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using Node = flip::BackEndIR::Type;

// Most elements a generated container holds; a variant holds exactly one, an
// optional at most one.
constexpr size_t kMostElements = 3;

// What a member's description does not say: the enum of an enum member, the
// element class and the number of elements a container member allows.
struct MemberFacts
{
  std::string enumName;
  const flip::ClassBase* elementClass = nullptr;
  size_t maxElements = 0;
  size_t minElements = 0;
};

std::string demangledName(const std::type_info& type)
{
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? std::string(name.get()) : std::string(type.name());
}

template <class Key>
const flip::ClassBase* elementClassOf(flip::Type& member)
{
  if (auto* container = dynamic_cast<flip::KeyedContainerBase<Key>*>(&member))
    return &container->impl_element_class();
  return nullptr;
}

class TreeGenerator
{
public:
  TreeGenerator(const flip::DataModelBase& model, unsigned seed) : mModel(model), mRandom(seed) {}

  void fill(flip::BackEndIR& tree, Node& node, const flip::ClassBase& cls, size_t depth)
  {
    const std::vector<MemberFacts>& facts = factsOf(cls);
    for (size_t i = 0; i < cls.members().size(); ++i)
    {
      const auto& member = cls.members()[i];
      const std::string kind = member.type->name();
      if (kind == "flip.Bool")
        node.object_add_member_bool(member.name, pick(2) == 1);
      else if (kind == "flip.Int")
        node.object_add_member_int(member.name, static_cast<int64_t>(mRandom()) - (1ll << 31));
      else if (kind == "flip.Float")
        node.object_add_member_float(member.name, std::uniform_real_distribution<double>(-1e6, 1e6)(mRandom));
      else if (kind == "flip.Enum")
      {
        const auto& enumerators = mModel.get_enum(facts[i].enumName).enumerators();
        node.object_add_member_enum(member.name, facts[i].enumName, enumerators[pick(enumerators.size())].name);
      }
      else if (kind == "flip.Blob")
        node.object_add_member_blob(member.name, randomBytes());
      else if (kind == "flip.ObjectRef")
        mRefNodes.push_back(&node.object_add_member_object_ref(member.name, flip::Ref::null).second);
      else if (kind == "flip.Message")
        node.object_add_member_message(member.name);
      else if (kind == "flip.Collection")
      {
        Node& container = node.object_add_member_collection(member.name).second;
        for (size_t n = elementCount(facts[i], depth); n > 0; --n)
        {
          const flip::ClassBase& element = concreteClass(*facts[i].elementClass);
          fill(tree, container.collection_add_object(element.name(), keys(tree)).second, element, depth + 1);
        }
        countElements(container.collection.size());
      }
      else if (kind == "flip.Array")
      {
        Node& container = node.object_add_member_array(member.name).second;
        for (size_t n = elementCount(facts[i], depth); n > 0; --n)
        {
          // Anywhere in the array, so keys are also made between two elements.
          const auto position =
              std::next(container.array.begin(), static_cast<std::ptrdiff_t>(pick(container.array.size() + 1)));
          const flip::ClassBase& element = concreteClass(*facts[i].elementClass);
          fill(tree, container.array_add_object(element.name(), position).second, element, depth + 1);
        }
        countElements(container.array.size());
      }
      else if (kind == "flip.Map")
      {
        Node& container = node.object_add_member_map(member.name).second;
        for (size_t n = elementCount(facts[i], depth); n > 0; --n)
        {
          // A map holds objects of exactly its element class, never of a subclass.
          const flip::ClassBase& element = *facts[i].elementClass;
          const flip::KeyBlob key("key" + std::to_string(++mMapKeys));
          fill(tree, container.map_add_object(element.name(), key).second, element, depth + 1);
        }
        countElements(container.map.size());
      }
      else
      {
        fill(tree, node.object_add_member_object(member.name, kind).second, *member.type, depth);
      }
      mKindsSeen.insert(kind.rfind("flip.", 0) == 0 ? kind : "object");
    }
  }

  // References point at objects of the finished tree, or nowhere.
  void pointReferences(const flip::BackEndIR& tree)
  {
    std::vector<flip::Ref> objects;
    collectObjects(tree.root, objects);
    for (Node* ref : mRefNodes)
      ref->value_set_object_ref(pick(3) == 0 ? flip::Ref::null : objects[pick(objects.size())]);
  }

  const std::set<std::string>& kindsSeen() const { return mKindsSeen; }
  // How many containers were made with no element, and the most one got.
  size_t emptyContainers() const { return mEmptyContainers; }
  size_t mostElements() const { return mMostElements; }

private:
  void countElements(size_t count)
  {
    mEmptyContainers += count == 0 ? 1 : 0;
    mMostElements = std::max(mMostElements, count);
  }

  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(mRandom); }

  std::vector<uint8_t> randomBytes()
  {
    std::vector<uint8_t> bytes(pick(20));
    for (uint8_t& byte : bytes)
      byte = static_cast<uint8_t>(pick(256));
    return bytes;
  }

  size_t elementCount(const MemberFacts& facts, size_t depth)
  {
    const size_t most = depth > 4 ? facts.minElements : facts.maxElements;
    return facts.minElements + pick(most - facts.minElements + 1);
  }

  const flip::ClassBase& concreteClass(const flip::ClassBase& base)
  {
    std::vector<const flip::ClassBase*> candidates;
    for (const flip::ClassBase* cls : mModel.classes())
      if (!cls->abstract() && cls->inherit_from(base))
        candidates.push_back(cls);
    return *candidates.at(pick(candidates.size()));
  }

  static void collectObjects(const Node& node, std::vector<flip::Ref>& objects)
  {
    if (node.kind == Node::Kind::object)
      objects.push_back(node.ref);
    for (const auto& member : node.members)
      collectObjects(member.second, objects);
    for (const auto& element : node.collection)
      collectObjects(element.second, objects);
    for (const auto& element : node.array)
      collectObjects(element.second, objects);
    for (const auto& element : node.map)
      collectObjects(element.second, objects);
  }

  // Learnt from an instance of the class; a class without enum or container
  // members needs none (and some, like labels, are only made by their owners).
  const std::vector<MemberFacts>& factsOf(const flip::ClassBase& cls)
  {
    auto it = mFacts.find(&cls);
    if (it != mFacts.end())
      return it->second;
    std::vector<MemberFacts> facts(cls.members().size());
    bool needsInstance = false;
    for (const auto& member : cls.members())
    {
      const std::string kind = member.type->name();
      needsInstance |= kind == "flip.Enum" || kind == "flip.Collection" || kind == "flip.Array" || kind == "flip.Map";
    }
    if (needsInstance)
    {
      std::unique_ptr<flip::Type> instance(cls.impl_ctor());
      for (size_t i = 0; i < facts.size(); ++i)
      {
        flip::Type& member = cls.members()[i].representative.from(*instance);
        if (auto* enumMember = dynamic_cast<flip::EnumBase*>(&member))
          facts[i].enumName = enumMember->impl_enum_class().name();
        facts[i].elementClass = elementClassOf<flip::KeyRandom>(member);
        if (facts[i].elementClass == nullptr)
          facts[i].elementClass = elementClassOf<flip::KeyFloat>(member);
        if (facts[i].elementClass == nullptr)
          if (auto* map = dynamic_cast<flip::MapBase*>(&member))
            facts[i].elementClass = &map->impl_element_class();
        const std::string type = demangledName(typeid(member));
        const bool variant = type.rfind("flip::Variant<", 0) == 0;
        const bool optional = type.rfind("flip::Optional<", 0) == 0;
        facts[i].minElements = variant ? 1 : 0;
        facts[i].maxElements = variant || optional ? 1 : kMostElements;
      }
    }
    return mFacts.emplace(&cls, std::move(facts)).first->second;
  }

  const flip::DataModelBase& mModel;
  std::mt19937_64 mRandom;
  std::set<std::string> mKindsSeen;
  size_t mEmptyContainers = 0;
  size_t mMostElements = 0;
  std::map<const flip::ClassBase*, std::vector<MemberFacts>> mFacts;
  std::vector<Node*> mRefNodes;
  size_t mMapKeys = 0;
  std::unique_ptr<flip::BackEndIR::ConverterCollectionKeyGenerator> mKeys;

  flip::BackEndIR::ConverterCollectionKeyGenerator& keys(const flip::BackEndIR& tree)
  {
    if (!mKeys)
      mKeys = std::make_unique<flip::BackEndIR::ConverterCollectionKeyGenerator>(tree);
    return *mKeys;
  }
};

// The path of the first node where two trees differ, for the failure message.
std::string firstDifference(const Node& a, const Node& b, const std::string& path)
{
  if (a.equal(b))
    return "";
  if (a.kind != b.kind || a.type_name != b.type_name || a.ref != b.ref || a.members.size() != b.members.size()
      || a.collection.size() != b.collection.size() || a.array.size() != b.array.size() || a.map.size() != b.map.size())
    return path + " (" + a.type_name + " / " + b.type_name + ")";
  for (auto ia = a.members.begin(), ib = b.members.begin(); ia != a.members.end(); ++ia, ++ib)
    if (std::string d = firstDifference(ia->second, ib->second, path + "/" + ia->first); !d.empty())
      return d;
  for (auto ia = a.collection.begin(), ib = b.collection.begin(); ia != a.collection.end(); ++ia, ++ib)
    if (std::string d = firstDifference(ia->second, ib->second, path + "/{}"); !d.empty())
      return d;
  for (auto ia = a.array.begin(), ib = b.array.begin(); ia != a.array.end(); ++ia, ++ib)
    if (std::string d = firstDifference(ia->second, ib->second, path + "/[]"); !d.empty())
      return d;
  for (auto ia = a.map.begin(), ib = b.map.begin(); ia != a.map.end(); ++ia, ++ib)
    if (std::string d = firstDifference(ia->second, ib->second, path + "/<>"); !d.empty())
      return d;
  return path + " (value)";
}

// Strings are blobs flagged as text once a document has typed them.
void forgetStringFlags(Node& node)
{
  node.value.blob_is_string = false;
  for (auto& member : node.members)
    forgetStringFlags(member.second);
  for (auto& element : node.collection)
    forgetStringFlags(element.second);
  for (auto& element : node.array)
    forgetStringFlags(element.second);
  for (auto& element : node.map)
    forgetStringFlags(element.second);
}

std::vector<uint8_t> toBinary(const flip::BackEndIR& tree)
{
  std::vector<uint8_t> bytes;
  flip::DataConsumerMemory consumer(bytes);
  tree.write<flip::BackEndBinary>(consumer);
  return bytes;
}

flip::BackEndIR fromBinary(const std::vector<uint8_t>& bytes)
{
  flip::BackEndIR tree;
  tree.register_backend<flip::BackEndBinary>();
  flip::DataProviderMemory provider(bytes);
  EXPECT_TRUE(tree.read(provider));
  return tree;
}

TEST(DataModelRoundTripTest, RandomSongTreesComeBackFromTheBinaryFormUnchanged)
{
  declareSornModelClasses();
  const auto& model = flip::DataModel<FDataModel>::use();
  std::set<std::string> kindsSeen;
  size_t emptyContainers = 0;
  size_t mostElements = 0;
  for (unsigned seed = 1; seed <= 12; ++seed)
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    flip::Document document(model, 1, 1, 1);
    flip::BackEndIR generated = document.write();
    generated.root.members.clear();
    TreeGenerator generator(model, seed);
    generator.fill(generated, generated.root, model.get_root_class(), 0);
    generated.version = "random";
    generated.complete_conversion("sorn.rev.1");
    generator.pointReferences(generated);
    kindsSeen.insert(generator.kindsSeen().begin(), generator.kindsSeen().end());
    emptyContainers += generator.emptyContainers();
    mostElements = std::max(mostElements, generator.mostElements());

    // A refusal throws; asserting keeps the seed in the report.
    ASSERT_NO_THROW(document.read(generated));
    document.commit();
    const flip::BackEndIR written = document.write();
    flip::BackEndIR untyped = written;
    forgetStringFlags(untyped.root);
    EXPECT_EQ(firstDifference(untyped.root, generated.root, ""), "");

    flip::BackEndIR reread = fromBinary(toBinary(written));
    flip::Document copy(model, 2, 1, 1);
    ASSERT_NO_THROW(copy.read(reread));
    copy.commit();
    EXPECT_EQ(firstDifference(copy.write().root, written.root, ""), "");
  }
  EXPECT_EQ(kindsSeen,
            (std::set<std::string>{"flip.Array", "flip.Blob", "flip.Bool", "flip.Collection", "flip.Enum", "flip.Float",
                                   "flip.Int", "flip.Map", "flip.Message", "flip.ObjectRef", "object"}));
  // Empty containers and containers of several elements both took part.
  EXPECT_GT(emptyContainers, 0u);
  EXPECT_EQ(mostElements, kMostElements);
}

} // namespace
} // namespace vantrel::flip_model
