#pragma once

// A view of one document through which references are resolved. References
// come from peers, messages and envelopes as well as from the document, so a
// reference that names no object, a removed one or one of another class
// resolves to null; it is never an error. Document thread only.

#include "flip/Ref.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/RefAllocator.h"

#include <cstdint>

namespace vantrel::flip_model
{

class FlipRefResolver
{
public:
  explicit FlipRefResolver(flip::DocumentBase& document) : mDocument(document) {}

  // The object bound under `ref` as a T, or null.
  template <class T>
  T* resolve(const flip::Ref& ref) const
  {
    auto* object = dynamic_cast<T*>(mDocument.impl_ref_allocator().get(ref));
    if (object == nullptr || object->removed())
      return nullptr;
    return object;
  }

  flip::DocumentBase& document() const { return mDocument; }
  std::uint64_t user() const { return mDocument.user(); }
  std::uint64_t actor() const { return mDocument.actor(); }

private:
  flip::DocumentBase& mDocument;
};

} // namespace vantrel::flip_model
