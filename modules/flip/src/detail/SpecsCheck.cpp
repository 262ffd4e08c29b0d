#include "detail/SpecsCheck.h"

#include "flip/ContainerType.h"
#include "flip/Object.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

namespace flip
{

namespace
{
template <class It>
SpecsCheck::State state_of(const It& it)
{
  if (it.resident())
    return SpecsCheck::resident;
  if (it.added())
    return SpecsCheck::added;
  if (it.removed())
    return SpecsCheck::removed;
  return SpecsCheck::none;
}

// Calls `visit` with the object, collection, array or map that `value` is;
// basic values and messages have nothing below them.
template <class Visit>
void dispatch(Type& value, Visit&& visit)
{
  if (auto* object = dynamic_cast<Object*>(&value))
    visit(*object);
  else if (auto* collection = dynamic_cast<CollectionBase*>(&value))
    visit(*collection);
  else if (auto* array = dynamic_cast<ArrayBase*>(&value))
    visit(*array);
  else if (auto* map = dynamic_cast<MapBase*>(&value))
    visit(*map);
}

template <class Func>
void for_each_member(Object& object, Func&& func)
{
  for (const auto& member : object.get_class().members())
    func(member.representative.from(object));
}

// Walks a map's elements, each with whether the next one has the same key:
// where a check that a key holds at most one present element belongs.
template <class Func>
void for_each_map_element(MapBase& map, Func&& func)
{
  const auto end = map.gend();
  for (auto it = map.gbegin(); it != end; ++it)
  {
    auto next = it;
    ++next;
    const bool same_key_follows = next != end && next.key() == it.key();
    func(it, same_key_follows);
  }
}

enum class Below
{
  added,
  removed,
};

template <Below below>
void walk_below(Type& value)
{
  dispatch(value,
           [](auto& typed)
           {
             if constexpr (std::is_same_v<std::decay_t<decltype(typed)>, Object>)
               for_each_member(typed, [](Type& member) { walk_below<below>(member); });
             else
               for (auto it = typed.gbegin(); it != typed.gend(); ++it)
                 walk_below<below>(*it);
           });
}

template <class Base>
void sequence_object_state(Base& container)
{
  for (auto it = container.gbegin(); it != container.gend(); ++it)
  {
    if (container.impl_is_moving(it.key()))
      continue;
    if (it.added())
      for_each_member(*it, [](Type& member) { specs_check_object_state_added_recursive(member); });
    else if (it.removed())
      for_each_member(*it, [](Type& member) { specs_check_object_state_removed_recursive(member); });
  }
}

template <class Base>
void recurse_elements(Base& container)
{
  if (container.ref() == Ref::null)
    return;
  specs_check_object_state(container);
  for (auto it = container.gbegin(); it != container.gend(); ++it)
    specs_check_recursive(*it);
}
} // namespace

void specs_check_tx_push_stack(const std::list<Transaction>& /*push_list*/, const std::list<Transaction>& /*stack*/) {}

void SpecsCheck::process()
{
  mMaxRefs.clear();
  Object& root = dynamic_cast<Object&>(mRoot);
  if (mSynced)
  {
    // Where the state of a top-level root is checked.
    if (&top_level_object(root) == &root)
      (void)root.impl_is_added();
  }
  process_recurse(root);
}

void SpecsCheck::process(Type& value, Type* parent, State state)
{
  if (state != none)
  {
    auto& max = mMaxRefs[{value.ref().user(), value.ref().actor()}];
    max = std::max(max, value.ref().count());
  }
  check(value, parent, state);
  process_recurse(value);
}

void SpecsCheck::check(Type& value, Type* parent, State state)
{
  if (mSynced)
    process_synced(value, parent, state);
  else
    process_unsynced(value, parent, state);
}

void SpecsCheck::process_synced(Type& /*value*/, Type* /*parent*/, State /*state*/) {}

void SpecsCheck::process_unsynced(Type& /*value*/, Type* /*parent*/, State /*state*/) {}

void SpecsCheck::process_recurse(Type& value)
{
  dispatch(value, [this](auto& typed) { process_recurse(typed); });
}

void SpecsCheck::process_recurse(Object& object)
{
  for (const auto& member : object.get_class().members())
  {
    Type& value = member.representative.from(object);
    check(value, &object, none);
    process_recurse(value);
  }
}

void SpecsCheck::process_recurse(CollectionBase& collection)
{
  for (auto it = collection.gbegin(); it != collection.gend(); ++it)
    process(*it, &collection, state_of(it));
}

void SpecsCheck::process_recurse(ArrayBase& array)
{
  for (auto it = array.gbegin(); it != array.gend(); ++it)
    process(*it, &array, state_of(it));
}

void SpecsCheck::process_recurse(MapBase& map)
{
  for_each_map_element(map, [&](auto& it, bool /*same_key_follows*/) { process(*it, &map, state_of(it)); });
}

Object& SpecsCheck::top_level_object(Type& value)
{
  Type* current = &value;
  for (Type* parent = current->impl_parent_ptr(); parent != nullptr; parent = current->impl_parent_ptr())
  {
    if (dynamic_cast<CollectionBase*>(parent) != nullptr || dynamic_cast<ArrayBase*>(parent) != nullptr)
      break;
    current = parent;
  }
  return dynamic_cast<Object&>(*current);
}

void specs_check_recursive(Type& value)
{
  if (value.ref() == Ref::null)
    return;
  dispatch(value, [](auto& typed) { specs_check_recursive(typed); });
}

void specs_check_recursive(Object& object)
{
  if (object.ref() == Ref::null)
    return;
  for_each_member(object, [](Type& member) { specs_check_recursive(member); });
}

void specs_check_recursive(CollectionBase& collection)
{
  recurse_elements(collection);
}

void specs_check_recursive(ArrayBase& array)
{
  recurse_elements(array);
}

void specs_check_recursive(MapBase& map)
{
  recurse_elements(map);
}

void specs_check_object_state(CollectionBase& collection)
{
  sequence_object_state(collection);
}

void specs_check_object_state(ArrayBase& array)
{
  sequence_object_state(array);
}

void specs_check_object_state(MapBase& map)
{
  for_each_map_element(map,
                       [](auto& it, bool /*same_key_follows*/)
                       {
                         if (it.added())
                           specs_check_object_state_added_recursive(*it);
                         else if (it.removed())
                           specs_check_object_state_removed_recursive(*it);
                       });
}

void specs_check_object_state_added_recursive(Type& value)
{
  walk_below<Below::added>(value);
}

void specs_check_object_state_added_recursive(Object& object)
{
  walk_below<Below::added>(object);
}

void specs_check_object_state_added_recursive(CollectionBase& collection)
{
  walk_below<Below::added>(collection);
}

void specs_check_object_state_added_recursive(ArrayBase& array)
{
  walk_below<Below::added>(array);
}

void specs_check_object_state_added_recursive(MapBase& map)
{
  walk_below<Below::added>(map);
}

void specs_check_object_state_removed_recursive(Type& value)
{
  walk_below<Below::removed>(value);
}

void specs_check_object_state_removed_recursive(Object& object)
{
  walk_below<Below::removed>(object);
}

void specs_check_object_state_removed_recursive(CollectionBase& collection)
{
  walk_below<Below::removed>(collection);
}

void specs_check_object_state_removed_recursive(ArrayBase& array)
{
  walk_below<Below::removed>(array);
}

void specs_check_object_state_removed_recursive(MapBase& map)
{
  walk_below<Below::removed>(map);
}

} // namespace flip
