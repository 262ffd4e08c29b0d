#pragma once

// Finding a component by class in a components collection (the typed parts
// that tracks, devices and rack chains keep in one unordered collection).
// Elements removed in the pending change are skipped; elements added in it
// count. At most one component of each concrete class is present, so the
// first match in key order is the one. Document thread only.

#include "flip/Collection.h"
#include "vantrel/flip_model/ArrayRef.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <stdexcept>
#include <type_traits>

namespace vantrel::flip_model
{

// The entry of the first element that is not removed and is a T (or derived
// from T); the collection's end when there is none.
template <class T, class C>
auto findComponent(C& components)
{
  auto it = makeNonremovedElementIteratorBegin(components);
  const auto end = makeNonremovedElementIteratorEnd(components);
  for (; it != end; ++it)
    if (dynamic_cast<const T*>(&*it) != nullptr)
      break;
  return it.entry();
}

// The component of class T. A missing one fails the model requirement
// "iComponent != mComponents.end()"; when an installed hook returns instead
// of throwing, std::logic_error is thrown rather than handing out a
// reference to nothing.
template <class T, class C>
std::conditional_t<std::is_const_v<C>, const T&, T&> component(C& components)
{
  const auto iComponent = findComponent<T>(components);
  if (iComponent == components.end()) [[unlikely]]
  {
    detail::modelRequireFailed("iComponent != mComponents.end()", __FILE__, __LINE__);
    throw std::logic_error("Model requirement violation: iComponent != mComponents.end()");
  }
  if constexpr (std::is_const_v<C>)
    return dynamic_cast<const T&>(*iComponent);
  else
    return dynamic_cast<T&>(*iComponent);
}

} // namespace vantrel::flip_model
