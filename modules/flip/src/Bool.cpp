#include "flip/Bool.h"

#include "flip/Class.h"

namespace flip
{

Bool& Bool::operator=(bool value)
{
  set(value);
  return *this;
}

bool Bool::operator==(bool value) const
{
  return this->value() == value;
}

Bool& Bool::flip()
{
  set(!value());
  return *this;
}

const ClassBase& Bool::get_class() const
{
  return Class<Bool>::use();
}

void Bool::impl_fail()
{
  FLIP_FATAL;
}

void Bool::push_set(Transaction& tx, const Ref& ref, uint8_t flags, bool before, bool after)
{
  tx.push_bool_set(ref, flags, before, after);
}

} // namespace flip
