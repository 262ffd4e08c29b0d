#pragma once

// Trees for the tests of the tree form and its binary format: random trees
// of every kind, their name sets, and their bytes.

#include "flip/BackEndBinary.h"
#include "flip/BackEndIR.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"

#include <random>
#include <string>
#include <vector>

namespace flip_test
{

using TreeNode = flip::BackEndIR::Type;
using Kind = TreeNode::Kind;

// Puts every name the nodes use into the tree's name sets, as writing from a
// document does.
inline void collectNames(flip::BackEndIR& tree)
{
  flip::walk(tree.root,
             [&](const TreeNode& node)
             {
               tree.type_names.insert(node.type_name);
               for (const auto& member : node.members)
                 tree.member_names.insert(member.first);
               if (node.kind == Kind::enumeration)
               {
                 tree.enum_names.insert(node.value.enum_value.first);
                 tree.enumerator_names.insert(node.value.enum_value.second);
               }
             });
}

inline std::vector<uint8_t> binaryOf(const flip::BackEndIR& tree)
{
  std::vector<uint8_t> bytes;
  flip::DataConsumerMemory consumer(bytes);
  tree.write<flip::BackEndBinary>(consumer);
  return bytes;
}

// Reads through a tree that knows the binary format, as a peer's bytes are read.
inline bool readBinary(const std::vector<uint8_t>& bytes, flip::BackEndIR& tree)
{
  flip::DataProviderMemory provider(bytes);
  tree.register_backend<flip::BackEndBinary>();
  return tree.read(provider);
}

// Random trees of every kind: objects with members, containers with
// elements, and scalars, each under its own valid reference.
class RandomTrees
{
public:
  explicit RandomTrees(uint32_t seed) : mRandom(seed) {}

  flip::BackEndIR make(int maxDepth)
  {
    flip::BackEndIR tree;
    tree.version = "test.rev." + std::to_string(pick(0, 9));
    mCount = 0;
    tree.root = object(maxDepth);
    tree.root.ref = flip::Ref::root;
    collectNames(tree);
    return tree;
  }

private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

  flip::Ref nextRef() { return flip::Ref::make(uint64_t(pick(1, 3)), uint64_t(pick(0, 2)), ++mCount); }

  std::vector<uint8_t> bytes(int maxSize)
  {
    std::vector<uint8_t> data(size_t(pick(0, maxSize)));
    for (auto& byte : data)
      byte = static_cast<uint8_t>(mRandom());
    return data;
  }

  TreeNode object(int depth)
  {
    TreeNode node;
    node.ref = nextRef();
    node.kind = Kind::object;
    node.type_name = "test.Class" + std::to_string(pick(0, 4));
    const int count = pick(0, 4);
    for (int i = 0; i < count; ++i)
      node.members.emplace_back("m" + std::to_string(pick(0, 6)), any(depth - 1));
    return node;
  }

  TreeNode any(int depth)
  {
    const int kind = depth > 0 ? pick(0, 10) : pick(0, 5);
    if (kind == 10)
      return object(depth);
    static const char* const names[] = {"flip.Bool", "flip.Int",        "flip.Float", "flip.Enum", "flip.ObjectRef",
                                        "flip.Blob", "flip.Collection", "flip.Array", "flip.Map",  "flip.Message"};
    TreeNode node;
    node.ref = nextRef();
    node.kind = static_cast<Kind>(kind);
    node.type_name = names[kind];
    auto& value = node.value;
    switch (node.kind)
    {
    case Kind::boolean:
      value.bool_value = pick(0, 1) == 1;
      break;
    case Kind::int64:
      value.int_value = static_cast<int64_t>((uint64_t(mRandom()) << 32) | mRandom());
      break;
    case Kind::float64:
      value.float_value = std::uniform_real_distribution<double>(-1e6, 1e6)(mRandom);
      break;
    case Kind::enumeration:
      value.enum_value = {"test.Enum" + std::to_string(pick(0, 2)), "e" + std::to_string(pick(0, 3))};
      break;
    case Kind::object_ref:
      value.ref_value = pick(0, 3) == 0 ? flip::Ref::null : nextRef();
      break;
    case Kind::blob:
      value.blob_value = bytes(12);
      break;
    case Kind::collection:
      for (int i = pick(0, 3); i > 0; --i)
      {
        flip::KeyRandom::Bytes key;
        for (auto& byte : key)
          byte = static_cast<uint8_t>(mRandom());
        node.collection.emplace(flip::KeyRandom(key), any(depth - 1));
      }
      break;
    case Kind::array:
    {
      flip::KeyFloat left = flip::KeyFloat::zero;
      for (int i = pick(0, 3); i > 0; --i)
      {
        left = flip::KeyFloat::generate_deterministic(left, flip::KeyFloat::one);
        node.array.emplace(left, any(depth - 1));
      }
      break;
    }
    case Kind::map:
      for (int i = pick(0, 3); i > 0; --i)
        node.map.emplace(flip::KeyBlob(bytes(6)), any(depth - 1));
      break;
    default:
      break;
    }
    return node;
  }

  std::mt19937 mRandom;
  uint64_t mCount = 0;
};

} // namespace flip_test
