#pragma once

#include "flip/detail/ScalarValue.h"

namespace flip
{

// A double document value, class "flip.Float". A NaN is never stored.
class Float : public detail::ScalarValue<Float, double>
{
public:
  using ScalarValue::ScalarValue;
  Float() = default;
  Float(const Float&) = default;
  Float(Float&&) = default;
  Float& operator=(const Float&) = default;
  Float& operator=(Float&&) = default;

  Float& operator=(double value);
  operator double() const { return value(); }
  bool operator==(double value) const { return this->value() == value; }

  Float& operator+=(double value);
  Float& operator-=(double value);
  Float& operator*=(double value);
  Float& operator/=(double value);

  const ClassBase& get_class() const override;

private:
  friend class detail::ScalarValue<Float, double>;

  static constexpr const char* kReadSignature = "virtual void flip::Float::impl_read(const BackEndIR::Type &)";

  [[noreturn]] static void impl_fail();
  static bool is_refused(double value);
  static void push_set(Transaction& tx, const Ref& ref, uint8_t flags, double before, double after);
  void check_node(const BackEndIR::Type& node) const;
  double node_value(const BackEndIR::Type& node) const { return node.value.float_value; }
};

} // namespace flip
