#pragma once

// One instance per description type for the whole process, whichever shared
// library instantiates the template first: descriptions are found by the
// native type identity of the description itself.

#include <typeinfo>

namespace flip
{

void* registry_lookup_type(const std::type_info& type);
// Stores `object` unless the type has an entry already; answers `object`.
void* registry_register_type(const std::type_info& type, void* object);

template <class X>
X& registry_create_type_def()
{
  if (void* found = registry_lookup_type(typeid(X)))
    return *static_cast<X*>(found);
  return *static_cast<X*>(registry_register_type(typeid(X), new X));
}

} // namespace flip
