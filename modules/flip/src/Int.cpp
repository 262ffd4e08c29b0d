#include "flip/Int.h"

#include "flip/Class.h"

namespace flip
{

Int& Int::operator=(int64_t value)
{
  set(value);
  return *this;
}

Int& Int::operator+=(int64_t value)
{
  set(static_cast<int64_t>(static_cast<uint64_t>(this->value()) + static_cast<uint64_t>(value)));
  return *this;
}

Int& Int::operator-=(int64_t value)
{
  set(static_cast<int64_t>(static_cast<uint64_t>(this->value()) - static_cast<uint64_t>(value)));
  return *this;
}

Int& Int::operator*=(int64_t value)
{
  set(static_cast<int64_t>(static_cast<uint64_t>(this->value()) * static_cast<uint64_t>(value)));
  return *this;
}

Int& Int::operator/=(int64_t value)
{
  set(this->value() / value);
  return *this;
}

const ClassBase& Int::get_class() const
{
  return Class<Int>::use();
}

void Int::impl_fail()
{
  FLIP_FATAL;
}

void Int::push_set(Transaction& tx, const Ref& ref, uint8_t flags, int64_t before, int64_t after)
{
  tx.push_int64_set(ref, flags, before, after);
}

} // namespace flip
