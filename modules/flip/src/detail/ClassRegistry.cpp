#include "flip/detail/ClassRegistry.h"

#include "flip/detail/Fatal.h"

namespace flip
{

ClassRegistry& ClassRegistry::use()
{
  static auto* registry = new ClassRegistry();
  return *registry;
}

void ClassRegistry::register_(const std::type_info& type, ClassBase& cls)
{
  mClasses.try_emplace(type, &cls);
}

const ClassBase& ClassRegistry::find(const std::type_info& type) const
{
  const auto it = mClasses.find(type);
  FLIP_CHECK(it != mClasses.end());
  return *it->second;
}

} // namespace flip
