#pragma once

// Base of every document value that is not an object.

#include "flip/detail/Type.h"

namespace flip
{

class BasicType : public Type
{
public:
  // A basic value counts every change of parent as one change of its own.
  void impl_change_parent(Type* parent) override;

  // Declares the classes of the built-in values, once per process.
  static void declare();

protected:
  using Type::Type;
  using Type::operator=;
};

} // namespace flip
