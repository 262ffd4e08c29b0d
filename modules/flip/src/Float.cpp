#include "flip/Float.h"

#include "flip/Class.h"

#include <cmath>

namespace flip
{

Float& Float::operator=(double value)
{
  set(value);
  return *this;
}

Float& Float::operator+=(double value)
{
  set(this->value() + value);
  return *this;
}

Float& Float::operator-=(double value)
{
  set(this->value() - value);
  return *this;
}

Float& Float::operator*=(double value)
{
  set(this->value() * value);
  return *this;
}

Float& Float::operator/=(double value)
{
  set(this->value() / value);
  return *this;
}

const ClassBase& Float::get_class() const
{
  return Class<Float>::use();
}

void Float::impl_fail()
{
  FLIP_FATAL;
}

bool Float::is_refused(double value)
{
  return std::isnan(value);
}

void Float::push_set(Transaction& tx, const Ref& ref, uint8_t flags, double before, double after)
{
  tx.push_float64_set(ref, flags, before, after);
}

void Float::check_node(const BackEndIR::Type& node) const
{
  // A tree read from outside may carry a NaN; it is refused, not stored.
  if (std::isnan(node.value.float_value))
    detail::refuse(kReadSignature);
}

} // namespace flip
