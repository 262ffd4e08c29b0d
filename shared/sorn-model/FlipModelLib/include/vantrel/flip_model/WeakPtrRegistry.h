#pragma once

// Weak references to handles that point into a document. The document owner
// calls `update` on every change notification, before the observer pass:
// handles whose value was removed then read null, and handles their owners
// let go of are dropped. The registry owns no handle. Document thread only.

#include "flip/detail/Type.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vantrel::flip_model
{

class WeakPtrRegistry
{
public:
  // Registers the document-value pointer of a handle, as a weak reference
  // that shares the handle's ownership.
  void add(std::weak_ptr<flip::Type*> valuePointer) { mEntries.push_back(std::move(valuePointer)); }
  template <class Handle>
  void add(const std::shared_ptr<Handle>& handle, flip::Type* Handle::*valuePointer)
  {
    add(std::shared_ptr<flip::Type*>(handle, &((*handle).*valuePointer)));
  }

  // Drops the entries of handles that are gone or hold null, and nulls and
  // drops those whose value was removed; the rest keep their order.
  void update();

  std::size_t size() const { return mEntries.size(); }

private:
  std::vector<std::weak_ptr<flip::Type*>> mEntries;
};

} // namespace vantrel::flip_model
