#pragma once

// A model for container tests: a Shelf root holds arrays, collections and a
// map of Items (and of SpecialItems, a subclass), and Boxes that hold arrays
// of their own, so elements can move out of erased subtrees. `treeOf` gives
// the tree form of the present state of any value, for comparing documents.

#include "flip/Array.h"
#include "flip/BackEndIR.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Int.h"
#include "flip/Map.h"
#include "flip/Object.h"

#include <string>

namespace flip_test
{

class Item : public flip::Object
{
public:
  Item() = default;
  explicit Item(int64_t value) { mValue = value; }

  flip::Int mValue;
};

class SpecialItem : public Item
{
public:
  flip::Int mExtra;
};

class Box : public flip::Object
{
public:
  flip::Int mTag;
  flip::Array<Item> mItems;
};

class Shelf : public flip::Object
{
public:
  flip::Array<Item> mList;
  flip::Array<Item> mOther;
  flip::Array<Box> mBoxes;
  flip::Array<SpecialItem> mSpecials;
  flip::Collection<Item> mBag;
  flip::Collection<Item> mBag2;
  flip::Map<Item> mIndex;
};

struct ShelfModel
{
};

inline void declareItems()
{
  if (flip::Class<Item>::use().name() != nullptr)
    return;
  flip::Class<Item>::declare().name("shelf.Item").member<flip::Int, &Item::mValue>("mValue");
  flip::Class<SpecialItem>::declare()
      .name("shelf.SpecialItem")
      .inherit<Item>()
      .member<flip::Int, &SpecialItem::mExtra>("mExtra");
  flip::Class<Box>::declare()
      .name("shelf.Box")
      .member<flip::Int, &Box::mTag>("mTag")
      .member<flip::Array<Item>, &Box::mItems>("mItems");
}

inline const flip::DataModelBase& shelfModel()
{
  using Model = flip::DataModel<ShelfModel>;
  if (!Model::has<Shelf>())
  {
    Model::version("shelf.rev.1");
    declareItems();
    Model::add<Item>();
    Model::add<SpecialItem>();
    Model::add<Box>();
    flip::Class<Shelf>::declare()
        .name("shelf.Shelf")
        .member<flip::Array<Item>, &Shelf::mList>("mList")
        .member<flip::Array<Item>, &Shelf::mOther>("mOther")
        .member<flip::Array<Box>, &Shelf::mBoxes>("mBoxes")
        .member<flip::Array<SpecialItem>, &Shelf::mSpecials>("mSpecials")
        .member<flip::Collection<Item>, &Shelf::mBag>("mBag")
        .member<flip::Collection<Item>, &Shelf::mBag2>("mBag2")
        .member<flip::Map<Item>, &Shelf::mIndex>("mIndex");
    Model::add<Shelf>();
  }
  return Model::use();
}

flip::BackEndIR::Type treeOf(const flip::Type& value);

namespace detail
{
template <class Base>
void elementsOf(const Base& container, auto& elements)
{
  for (auto it = container.gcbegin(); it != container.gcend(); ++it)
    if (!it.removed())
      elements.emplace(it.key(), treeOf(*it));
}
} // namespace detail

// The tree form of the present state: removed elements left out.
inline flip::BackEndIR::Type treeOf(const flip::Type& value)
{
  using Kind = flip::BackEndIR::Type::Kind;
  flip::BackEndIR::Type node;
  node.ref = value.ref();
  node.type_name = value.get_class().name();
  if (auto* object = dynamic_cast<const flip::Object*>(&value))
  {
    node.kind = Kind::object;
    for (const auto& member : object->get_class().members())
      node.members.emplace_back(member.name, treeOf(member.representative.from(*object)));
  }
  else if (auto* number = dynamic_cast<const flip::Int*>(&value))
  {
    node.kind = Kind::int64;
    node.value.int_value = number->value();
  }
  else if (auto* array = dynamic_cast<const flip::ArrayBase*>(&value))
  {
    node.kind = Kind::array;
    detail::elementsOf(*array, node.array);
  }
  else if (auto* collection = dynamic_cast<const flip::CollectionBase*>(&value))
  {
    node.kind = Kind::collection;
    detail::elementsOf(*collection, node.collection);
  }
  else if (auto* map = dynamic_cast<const flip::MapBase*>(&value))
  {
    node.kind = Kind::map;
    detail::elementsOf(*map, node.map);
  }
  return node;
}

// Values of the present elements of a container, in key order.
template <class C>
std::vector<int64_t> valuesOf(const C& container)
{
  std::vector<int64_t> values;
  for (auto it = container.begin(); it != container.end(); ++it)
    if (!it.removed())
      values.push_back(it->mValue);
  return values;
}

} // namespace flip_test
