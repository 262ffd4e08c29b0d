#pragma once

// The nearest enclosing object of a class: the parent chain of a value
// (members to their object, elements to their container, containers to their
// object) is followed upwards until an object of that class is met. Document
// thread only; a value not placed in an object has no parent.

#include "flip/detail/Type.h"
#include "vantrel/flip_model/ModelAssert.h"

namespace vantrel::flip_model
{

// The nearest enclosing T above `value` (the value itself excluded); null when none encloses it.
template <class T>
T* ancestorPtr(const flip::Type& value)
{
  for (flip::Type* parent = value.impl_parent_ptr(); parent != nullptr; parent = parent->impl_parent_ptr())
    if (auto* found = dynamic_cast<T*>(parent))
      return found;
  return nullptr;
}

// The same, when a T must enclose the value: none is a failed assertion.
template <class T>
T& ancestor(const flip::Type& value)
{
  T* found = ancestorPtr<T>(value);
  if (found == nullptr) [[unlikely]]
    VANTREL_MODEL_ASSERT_FALSE();
  return *found;
}

} // namespace vantrel::flip_model
