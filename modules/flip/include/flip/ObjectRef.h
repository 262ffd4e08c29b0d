#pragma once

// A reference to another object of the document, class "flip.ObjectRef". So
// far only what executing an opcode needs exists.

#include "flip/BasicType.h"

namespace flip
{

class ObjectRefBase : public BasicType
{
public:
  // Stores the Ref and records the change, as an executed opcode sets it.
  virtual void impl_internal_set(const Ref& ref) = 0;
  virtual Ref get() const = 0;
  virtual Ref get_before() const = 0;
};

} // namespace flip
