#pragma once

// A model with a value of every kind for the tests of documents and their tree
// form: a Top root with scalars, byte values, a reference, a message, a nested
// Leaf, and arrays, collections, a map and an optional of Leaves (and of Spots,
// a subclass) and of Groups, which hold containers of their own. `TreeEditor`
// changes such a document at random, the way client code does.

#include "flip/Array.h"
#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Map.h"
#include "flip/Message.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/Optional.h"
#include "flip/Vector.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace flip_test::top
{

enum class Shade
{
  light,
  medium,
  dark,
};

class Leaf : public flip::Object
{
public:
  flip::Bool mOn;
  flip::Int mValue;
  flip::Float mLevel;
  flip::Enum<Shade> mShade;
  flip::String mLabel;
};

class Spot : public Leaf
{
public:
  flip::Int mExtra;
};

class Group : public flip::Object
{
public:
  flip::Int mTag;
  flip::Array<Leaf> mLeaves;
  flip::Collection<Leaf> mBag;
};

class Top : public flip::Object
{
public:
  flip::Bool mFlag;
  flip::Int mCount;
  flip::Float mRatio;
  flip::Enum<Shade> mShade;
  flip::String mTitle;
  flip::Blob mData;
  flip::Vector<uint64_t> mNumbers;
  flip::ObjectRef<Leaf> mTarget;
  flip::Message<int> mPing;
  Leaf mLeaf;
  flip::Array<Group> mGroups;
  flip::Collection<Leaf> mBag;
  flip::Map<Leaf> mIndex;
  flip::Optional<Leaf> mMaybe;
};

struct TopModel
{
};

inline void declareTopClasses()
{
  if (flip::Class<Leaf>::use().name() != nullptr)
    return;
  flip::EnumClass<Shade>::declare()
      .name("top.Shade")
      .enumerator<Shade::light>("light")
      .enumerator<Shade::medium>("medium")
      .enumerator<Shade::dark>("dark");
  flip::Class<Leaf>::declare()
      .name("top.Leaf")
      .member<flip::Bool, &Leaf::mOn>("mOn")
      .member<flip::Int, &Leaf::mValue>("mValue")
      .member<flip::Float, &Leaf::mLevel>("mLevel")
      .member<flip::Enum<Shade>, &Leaf::mShade>("mShade")
      .member<flip::String, &Leaf::mLabel>("mLabel");
  flip::Class<Spot>::declare().name("top.Spot").inherit<Leaf>().member<flip::Int, &Spot::mExtra>("mExtra");
  flip::Class<Group>::declare()
      .name("top.Group")
      .member<flip::Int, &Group::mTag>("mTag")
      .member<flip::Array<Leaf>, &Group::mLeaves>("mLeaves")
      .member<flip::Collection<Leaf>, &Group::mBag>("mBag");
  flip::Class<Top>::declare()
      .name("top.Top")
      .member<flip::Bool, &Top::mFlag>("mFlag")
      .member<flip::Int, &Top::mCount>("mCount")
      .member<flip::Float, &Top::mRatio>("mRatio")
      .member<flip::Enum<Shade>, &Top::mShade>("mShade")
      .member<flip::String, &Top::mTitle>("mTitle")
      .member<flip::Blob, &Top::mData>("mData")
      .member<flip::Vector<uint64_t>, &Top::mNumbers>("mNumbers")
      .member<flip::ObjectRef<Leaf>, &Top::mTarget>("mTarget")
      .member<flip::Message<int>, &Top::mPing>("mPing")
      .member<Leaf, &Top::mLeaf>("mLeaf")
      .member<flip::Array<Group>, &Top::mGroups>("mGroups")
      .member<flip::Collection<Leaf>, &Top::mBag>("mBag")
      .member<flip::Map<Leaf>, &Top::mIndex>("mIndex")
      .member<flip::Optional<Leaf>, &Top::mMaybe>("mMaybe");
}

inline const flip::DataModelBase& topModel()
{
  using Model = flip::DataModel<TopModel>;
  if (!Model::has<Top>())
  {
    Model::version("top.rev.1");
    declareTopClasses();
    Model::add<Shade>();
    Model::add<Leaf>();
    Model::add<Spot>();
    Model::add<Group>();
    Model::add<Top>();
  }
  return Model::use();
}

// Random edits of a Top document through the values' own operations: sets
// of every kind of value, inserts, erases and moves in every container.
class TreeEditor
{
public:
  TreeEditor(Top& top, uint32_t seed) : mTop(top), mRandom(seed) {}

  void edit(int count)
  {
    for (int i = 0; i < count; ++i)
      editOnce();
  }

private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

  // Present elements only: an element erased in the pending change is left alone.
  template <class C>
  static std::vector<typename C::iterator> present(C& container)
  {
    std::vector<typename C::iterator> found;
    for (auto it = container.begin(); it != container.end(); ++it)
      if (!it.removed())
        found.push_back(it);
    return found;
  }

  std::vector<Leaf*> leaves()
  {
    std::vector<Leaf*> found{&mTop.mLeaf};
    auto add = [&](auto& container)
    {
      for (auto it : present(container))
        found.push_back(&*it);
    };
    add(mTop.mBag);
    add(mTop.mIndex);
    add(mTop.mMaybe);
    for (auto group : present(mTop.mGroups))
    {
      add(group->mLeaves);
      add(group->mBag);
    }
    return found;
  }

  template <class T>
  T& any(std::vector<T*> values)
  {
    return *values[size_t(pick(0, int(values.size()) - 1))];
  }

  void editLeaf(Leaf& leaf)
  {
    switch (pick(0, 5))
    {
    case 0:
      leaf.mOn = pick(0, 1) == 1;
      break;
    case 1:
      leaf.mValue = pick(-3, 3);
      break;
    case 2:
      leaf.mLevel = pick(0, 4) * 0.25;
      break;
    case 3:
      leaf.mShade = static_cast<Shade>(pick(0, 2));
      break;
    case 4:
      leaf.mLabel = pick(0, 2) == 0 ? std::string() : "label" + std::to_string(pick(0, 9));
      break;
    default:
      if (auto* spot = dynamic_cast<Spot*>(&leaf))
        spot->mExtra = pick(0, 9);
      break;
    }
  }

  void fill(Leaf& leaf)
  {
    for (int i = pick(0, 3); i > 0; --i)
      editLeaf(leaf);
  }

  template <class C>
  void eraseOne(C& container)
  {
    auto found = present(container);
    if (!found.empty())
      container.erase(found[size_t(pick(0, int(found.size()) - 1))]);
  }

  void editLeafArray(flip::Array<Leaf>& array)
  {
    auto found = present(array);
    const int choice = pick(0, 2);
    if (choice == 0 || found.empty())
    {
      auto position = found.empty() || pick(0, 3) == 0 ? array.end() : found[size_t(pick(0, int(found.size()) - 1))];
      auto it = pick(0, 2) == 0 ? array.emplace<Spot>(position) : array.emplace(position);
      fill(*it);
    }
    else if (choice == 1)
    {
      eraseOne(array);
    }
    else
    {
      array.splice(array.end(), array, found[size_t(pick(0, int(found.size()) - 1))]);
    }
  }

  void editLeafCollection(flip::Collection<Leaf>& bag)
  {
    if (pick(0, 1) == 0)
      fill(*(pick(0, 2) == 0 ? bag.emplace<Spot>() : bag.emplace()));
    else
      eraseOne(bag);
  }

  void editOnce()
  {
    switch (pick(0, 11))
    {
    case 0:
      mTop.mFlag = pick(0, 1) == 1;
      mTop.mCount = pick(-5, 5);
      break;
    case 1:
      mTop.mRatio = pick(-2, 2) * 0.5;
      mTop.mShade = static_cast<Shade>(pick(0, 2));
      break;
    case 2:
      mTop.mTitle = "title" + std::to_string(pick(0, 3));
      mTop.mData = std::vector<uint8_t>(size_t(pick(0, 3)), uint8_t(pick(0, 255)));
      break;
    case 3:
      mTop.mNumbers = std::vector<uint64_t>(size_t(pick(0, 3)), uint64_t(pick(0, 1000)));
      break;
    case 4:
    {
      auto found = leaves();
      mTop.mTarget = pick(0, 3) == 0 ? nullptr : &any(found);
      break;
    }
    case 5:
    case 6:
      editLeaf(any(leaves()));
      break;
    case 7:
    {
      auto groups = present(mTop.mGroups);
      if (groups.empty() || pick(0, 3) == 0)
        mTop.mGroups.emplace(mTop.mGroups.end())->mTag = pick(0, 9);
      else if (pick(0, 4) == 0)
        eraseOne(mTop.mGroups);
      else if (pick(0, 1) == 0)
        editLeafArray(groups[size_t(pick(0, int(groups.size()) - 1))]->mLeaves);
      else
        editLeafCollection(groups[size_t(pick(0, int(groups.size()) - 1))]->mBag);
      break;
    }
    case 8:
      editLeafCollection(mTop.mBag);
      break;
    case 9:
    {
      const flip::KeyBlob key("k" + std::to_string(pick(0, 3)));
      if (pick(0, 2) == 0)
        mTop.mIndex.erase(key);
      else
        fill(*mTop.mIndex.emplace(key));
      break;
    }
    case 10:
      if (pick(0, 2) == 0)
        eraseOne(mTop.mMaybe);
      else
        fill(pick(0, 1) == 0 ? mTop.mMaybe.template reset<Spot>() : mTop.mMaybe.reset());
      break;
    default:
    {
      auto groups = present(mTop.mGroups);
      if (!groups.empty())
        mTop.mGroups.splice(mTop.mGroups.begin(), mTop.mGroups, groups[size_t(pick(0, int(groups.size()) - 1))]);
      break;
    }
    }
  }

  Top& mTop;
  std::mt19937 mRandom;
};

} // namespace flip_test::top
