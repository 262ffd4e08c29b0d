#include "flip/detail/EnumClassBase.h"

#include "flip/detail/ClassBase.h"
#include "flip/detail/Fatal.h"

#include <set>

namespace flip
{

const char* EnumClassBase::get_enumerator_name(long long value) const
{
  for (const auto& enumerator : mEnumerators)
    if (enumerator.value == value)
      return enumerator.name;
  FLIP_FATAL;
}

const EnumClassBase::Enumerator* EnumClassBase::find(const std::string& name) const
{
  for (const auto& enumerator : mEnumerators)
    if (name == enumerator.name)
      return &enumerator;
  return nullptr;
}

int64_t EnumClassBase::get_enumerator_value(const std::string& name) const
{
  if (name.empty())
    return 0;
  const Enumerator* enumerator = find(name);
  FLIP_CHECK(enumerator != nullptr);
  return enumerator->value;
}

bool EnumClassBase::has_enumerator(const std::string& name) const
{
  return name.empty() || find(name) != nullptr;
}

bool EnumClassBase::is_name_valid(const std::string& name)
{
  return ClassBase::is_name_valid(name);
}

void EnumClassBase::impl_check_enumerators() const
{
  std::set<std::string> seen;
  int64_t index = 0;
  for (const auto& enumerator : mEnumerators)
  {
    FLIP_CHECK(enumerator.value == index);
    FLIP_CHECK(seen.insert(enumerator.name).second);
    ++index;
  }
}

} // namespace flip
