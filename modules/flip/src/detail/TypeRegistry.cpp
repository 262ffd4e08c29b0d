#include "flip/detail/TypeRegistry.h"

#include <typeindex>
#include <unordered_map>

namespace flip
{

namespace
{
// Never destroyed: descriptions live as long as the process.
std::unordered_map<std::type_index, void*>& registry()
{
  static auto* map = new std::unordered_map<std::type_index, void*>();
  return *map;
}
} // namespace

void* registry_lookup_type(const std::type_info& type)
{
  const auto it = registry().find(type);
  return it == registry().end() ? nullptr : it->second;
}

void* registry_register_type(const std::type_info& type, void* object)
{
  registry().try_emplace(type, object);
  return object;
}

} // namespace flip
