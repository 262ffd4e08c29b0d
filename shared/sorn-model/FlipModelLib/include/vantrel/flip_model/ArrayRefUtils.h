#pragma once

// Helpers over document containers and references in their current state:
// the first return track or return chain, reserving room for the elements
// still present, resolving a typed reference, cloning an object through a mold.
// Document thread only.

#include "flip/Class.h"
#include "flip/Mold.h"
#include "flip/ObjectRef.h"
#include "flip/detail/DataModelBase.h"
#include "vantrel/flip_model/ArrayRef.h"

#include <cstddef>
#include <type_traits>

namespace vantrel::flip_model
{

namespace detail
{
// A track of return type, or a rack chain that is a return chain.
template <class E>
bool isReturn(const E& element)
{
  if constexpr (requires { element.trackType(); })
    return element.trackType() == decltype(element.trackType())::kReturnTrack;
  else
    return element.type() == decltype(element.type())::kDrumRackReturnChain;
}
} // namespace detail

// The first position in [first, last) that holds a return, or `last`. Moving
// with the iterator's own ++, so removed entries are never looked at.
template <class It>
It firstReturn(It first, It last)
{
  for (; first != last; ++first)
    if (detail::isReturn(*first))
      return first;
  return last;
}

namespace detail
{
// Reserves room in `vector` for the elements of the view's array that are not
// removed. An unchanged array has no removed entries, so counting is enough.
template <class Range, class Vector>
void reserveIfPossible(const Range& range, Vector& vector)
{
  const auto& array = range.array();
  std::size_t count = 0;
  if (array.changed())
  {
    for (auto it = makeNonremovedElementIteratorBegin(array); it != makeNonremovedElementIteratorEnd(array); ++it)
      ++count;
  }
  else
  {
    for (auto it = array.begin(); it != array.end(); ++it)
      ++count;
  }
  vector.reserve(count);
}
} // namespace detail

// The object the reference names now, or null when none is bound under it,
// it is not a T or it is removed. References may come from peers: a missing
// target is an answer, not an error.
template <class T>
const T* resolveObjectRef(const flip::ObjectRef<T>& objectRef)
{
  if (!objectRef.is_bound())
    return nullptr;
  const flip::Ref ref = objectRef.get();
  const auto* object = dynamic_cast<const T*>(objectRef.document().impl_ref_allocator().get(ref));
  if (object == nullptr || object->removed())
    return nullptr;
  return object;
}

namespace detail
{
// An unbound T made the way the framework makes one.
template <class T>
T makeUnbound()
{
  if constexpr (std::is_constructible_v<T, flip::Default&>)
  {
    flip::Default tag;
    return T(tag);
  }
  else
  {
    return T();
  }
}
} // namespace detail

// A new, unbound T with the member values and container contents of `object`.
template <class T>
T clone(const T& object, const flip::DataModelBase& model)
{
  flip::Mold mold(model);
  mold.make(object, false);
  T copy = detail::makeUnbound<T>();
  mold.cast(copy);
  return copy;
}

} // namespace vantrel::flip_model
