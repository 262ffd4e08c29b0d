#pragma once

#include "flip/detail/ScalarValue.h"

#include <cstdint>

namespace flip
{

// A signed 64-bit document value, class "flip.Int". Arithmetic wraps in two's
// complement; division truncates toward zero.
class Int : public detail::ScalarValue<Int, int64_t>
{
public:
  using ScalarValue::ScalarValue;
  Int() = default;
  Int(const Int&) = default;
  Int(Int&&) = default;
  Int& operator=(const Int&) = default;
  Int& operator=(Int&&) = default;

  Int& operator=(int64_t value);
  operator int64_t() const { return value(); }
  bool operator==(int value) const { return this->value() == value; }
  bool operator==(long value) const { return this->value() == value; }
  bool operator==(long long value) const { return this->value() == value; }

  Int& operator+=(int64_t value);
  Int& operator-=(int64_t value);
  Int& operator*=(int64_t value);
  Int& operator/=(int64_t value);

  const ClassBase& get_class() const override;

private:
  friend class detail::ScalarValue<Int, int64_t>;

  static constexpr const char* kReadSignature = "virtual void flip::Int::impl_read(const BackEndIR::Type &)";

  [[noreturn]] static void impl_fail();
  static bool is_refused(int64_t) { return false; }
  static void push_set(Transaction& tx, const Ref& ref, uint8_t flags, int64_t before, int64_t after);
  void check_node(const BackEndIR::Type&) const {}
  int64_t node_value(const BackEndIR::Type& node) const { return node.value.int_value; }
};

} // namespace flip
