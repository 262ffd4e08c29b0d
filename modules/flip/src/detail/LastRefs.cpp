#include "flip/detail/LastRefs.h"

namespace flip
{

void LastRefs::update(const Ref& ref)
{
  auto [it, inserted] = mCounts.try_emplace({ref.user(), ref.actor()}, ref.count());
  if (!inserted && ref.count() > it->second)
    it->second = ref.count();
}

void LastRefs::merge(const LastRefs& other)
{
  for (const auto& [key, count] : other.mCounts)
    update(Ref::make(key.first, key.second, count));
}

std::set<Ref> LastRefs::get() const
{
  std::set<Ref> refs;
  for (const auto& [key, count] : mCounts)
    refs.insert(Ref::make(key.first, key.second, count));
  return refs;
}

} // namespace flip
