#include "flip/Transaction.h"

#include "flip/detail/Fatal.h"

#include <iterator>
#include <utility>

namespace flip
{

Transaction::Transaction() : mOpcodes(std::make_shared<Opcodes>()) {}

Transaction::iterator Transaction::last()
{
  FLIP_CHECK(!mOpcodes->empty());
  make_unique();
  return std::prev(mOpcodes->end());
}

Transaction::iterator Transaction::impl_begin()
{
  make_unique();
  return mOpcodes->begin();
}

Transaction::iterator Transaction::impl_end()
{
  make_unique();
  return mOpcodes->end();
}

void Transaction::make_unique()
{
  if (!unique())
    mOpcodes = std::make_shared<Opcodes>(*mOpcodes);
}

template <class... Args>
Transaction& Transaction::push(Args&&... args)
{
  make_unique();
  mOpcodes->emplace_back(std::forward<Args>(args)...);
  return *this;
}

Transaction& Transaction::push_bool_set(const Ref& ref, uint8_t flags, bool before, bool after)
{
  return push(ref, flags, before, after);
}

Transaction& Transaction::push_int64_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after)
{
  return push(ref, flags, before, after, Opcode::int64);
}

Transaction& Transaction::push_float64_set(const Ref& ref, uint8_t flags, double before, double after)
{
  return push(ref, flags, before, after);
}

Transaction& Transaction::push_enum_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after)
{
  return push(ref, flags, before, after, Opcode::enum_value);
}

Transaction& Transaction::push_object_ref_set(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after)
{
  return push(ref, flags, before, after);
}

Transaction& Transaction::push_blob_set(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before,
                                        const std::vector<uint8_t>& after)
{
  return push(ref, flags, before, after);
}

void Transaction::splice(iterator position, Transaction& other, iterator it)
{
  make_unique();
  other.make_unique();
  if (position == it || (&other == this && position == std::next(it)))
    return;
  mOpcodes->splice(position, *other.mOpcodes, it);
}

} // namespace flip
