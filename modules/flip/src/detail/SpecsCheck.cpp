#include "flip/detail/SpecsCheck.h"

#include "flip/ContainerType.h"
#include "flip/Object.h"

#include <algorithm>
#include <typeinfo>

namespace flip
{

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
  // Basic values and messages have nothing below them; containers are walked
  // through their elements once they exist.
  if (auto* object = dynamic_cast<Object*>(&value))
    process_recurse(*object);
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
  if (auto* object = dynamic_cast<Object*>(&value))
    specs_check_recursive(*object);
}

void specs_check_recursive(Object& object)
{
  if (object.ref() == Ref::null)
    return;
  for (const auto& member : object.get_class().members())
    specs_check_recursive(member.representative.from(object));
}

} // namespace flip
