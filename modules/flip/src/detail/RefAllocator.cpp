#include "flip/detail/RefAllocator.h"

#include "flip/detail/Fatal.h"

#include <algorithm>
#include <limits>

namespace flip
{

RefAllocator::RefAllocator(uint64_t user, uint64_t actor)
    : mUser(user), mActor(actor), mNext(Ref::get_first(user, actor))
{
}

Ref RefAllocator::allocate()
{
  const Ref ref = mNext;
  mNext += kBlockSize;
  mLastRefs.update(ref);
  return ref;
}

void RefAllocator::update_next_ref(const Ref& ref)
{
  const bool own = ref.user() == mUser && ref.actor() == mActor && ref.count() != 0;
  // First count of the block that holds ref (blocks start at 1, 1025, ...).
  const uint64_t block_start = own ? ((ref.count() - 1) & ~(kBlockSize - 1)) + 1 : 0;
  // A count in the last block leaves no block to move to: such a Ref can only
  // come from damaged data, and accepting it would hand out used identities.
  if (block_start > std::numeric_limits<uint64_t>::max() - kBlockSize)
    detail::refuse("void flip::RefAllocator::update_next_ref(const Ref &)");
  mLastRefs.update(ref);
  if (!own)
    return;
  const uint64_t next_block = block_start + kBlockSize;
  if (mNext.count() < next_block)
    mNext = Ref::make(mUser, mActor, next_block);
}

void RefAllocator::bind(Type& value, const Ref& ref)
{
  Table& table = mBindings[{ref.user(), ref.actor()}];
  auto& entries = table.entries;
  if (entries.empty() || entries.back().count < ref.count())
  {
    entries.push_back({ref.count(), &value});
  }
  else
  {
    auto it = std::lower_bound(entries.begin(), entries.end(), ref.count(),
                               [](const Entry& entry, uint64_t count) { return entry.count < count; });
    if (it->count == ref.count())
      it->value = &value;
    else
      entries.insert(it, {ref.count(), &value});
  }
  table.hint = entries.size();
}

void RefAllocator::unbind(Type& /*value*/, const Ref& ref)
{
  Table& table = mBindings[{ref.user(), ref.actor()}];
  auto& entries = table.entries;
  size_t index = table.hint;
  if (index >= entries.size() || entries[index].count != ref.count())
  {
    auto it = std::lower_bound(entries.begin(), entries.end(), ref.count(),
                               [](const Entry& entry, uint64_t count) { return entry.count < count; });
    index = static_cast<size_t>(it - entries.begin());
  }
  // An identity that was never bound clears nothing in its place.
  if (index >= entries.size() || entries[index].count != ref.count())
    return;
  entries[index].value = nullptr;
  table.hint = index > 0 ? index - 1 : 0;
}

const RefAllocator::Table* RefAllocator::find_table(const Ref& ref) const
{
  const auto it = mBindings.find({ref.user(), ref.actor()});
  return it == mBindings.end() ? nullptr : &it->second;
}

const RefAllocator::Entry* RefAllocator::find_entry(const Table& table, uint64_t count)
{
  const auto& entries = table.entries;
  const auto it = std::lower_bound(entries.begin(), entries.end(), count,
                                   [](const Entry& entry, uint64_t wanted) { return entry.count < wanted; });
  return it != entries.end() && it->count == count ? &*it : nullptr;
}

Type* RefAllocator::get(const Ref& ref) const
{
  if (!ref.is_valid())
    return nullptr;
  const Table* table = find_table(ref);
  if (table == nullptr)
    return nullptr;
  const Entry* entry = find_entry(*table, ref.count());
  return entry == nullptr ? nullptr : entry->value;
}

bool RefAllocator::can_allocate(const Ref& ref) const
{
  if (ref == Ref::null || !ref.is_valid())
    return false;
  if (ref.count() % kBlockSize != 1)
    return false;
  const Table* table = find_table(ref);
  if (table == nullptr)
    return true;
  const Entry* entry = find_entry(*table, ref.count());
  return entry == nullptr || entry->value == nullptr;
}

bool RefAllocator::is_valid() const
{
  for (const auto& [key, table] : mBindings)
  {
    uint64_t previous = 0;
    for (const auto& entry : table.entries)
    {
      if (entry.count <= previous)
        return false;
      previous = entry.count;
    }
  }
  return true;
}

} // namespace flip
