#include "flip/detail/ClassBase.h"

#include "flip/detail/DataModelBase.h"
#include "flip/detail/Fatal.h"

#include <set>

namespace flip
{

uint32_t ClassBase::type_id(const DataModelBase& model) const
{
  return model.impl_get_type_id(*this);
}

bool ClassBase::inherit_from(const ClassBase& base) const
{
  for (const ClassBase* cls = this; cls != nullptr; cls = cls->mBase)
    if (cls == &base)
      return true;
  return false;
}

bool ClassBase::is_name_valid(const std::string& name)
{
  if (name.empty())
    return false;
  for (const unsigned char byte : name)
    if (byte < 33 || byte > 126)
      return false;
  return true;
}

void ClassBase::impl_post_process_sizeof()
{
  // Completed before, for example by another model sharing this class.
  if (mSize >= 2)
    return;
  for (const auto& member : mMembers)
    mSize += member.type->sizeof_();
  FLIP_CHECK(mSize <= kMaxSize);
}

void ClassBase::impl_check_members() const
{
  std::set<std::string> seen;
  for (const auto& member : mMembers)
    FLIP_CHECK(seen.insert(member.name).second);
}

} // namespace flip
