#pragma once

#include "flip/detail/ScalarValue.h"

namespace flip
{

// A boolean document value, class "flip.Bool".
class Bool : public detail::ScalarValue<Bool, bool>
{
public:
  using ScalarValue::ScalarValue;
  Bool() = default;
  Bool(const Bool&) = default;
  Bool(Bool&&) = default;
  Bool& operator=(const Bool&) = default;
  Bool& operator=(Bool&&) = default;

  Bool& operator=(bool value);
  operator bool() const { return value(); }
  bool operator==(bool value) const;
  Bool& flip();

  const ClassBase& get_class() const override;

private:
  friend class detail::ScalarValue<Bool, bool>;

  static constexpr const char* kReadSignature = "virtual void flip::Bool::impl_read(const BackEndIR::Type &)";

  [[noreturn]] static void impl_fail();
  static bool is_refused(bool) { return false; }
  static void push_set(Transaction& tx, const Ref& ref, uint8_t flags, bool before, bool after);
  void check_node(const BackEndIR::Type&) const {}
  bool node_value(const BackEndIR::Type& node) const { return node.value.bool_value; }
};

} // namespace flip
