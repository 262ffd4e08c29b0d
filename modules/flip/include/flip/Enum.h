#pragma once

// Enumerator document values, class "flip.Enum" whatever the enum: Enum<E> over
// an enum E declared with EnumClass<E>. The enumerator is stored by its value.

#include "flip/Class.h"
#include "flip/EnumClass.h"
#include "flip/detail/ScalarValue.h"

#include <cstdint>

namespace flip
{

class EnumBase : public detail::ScalarValue<EnumBase, int64_t>
{
public:
  using ScalarValue::ScalarValue;
  EnumBase() = default;
  EnumBase(const EnumBase&) = default;
  EnumBase(EnumBase&&) = default;
  EnumBase& operator=(const EnumBase&) = default;
  EnumBase& operator=(EnumBase&&) = default;

  const ClassBase& get_class() const override { return Class<EnumBase>::use(); }

  virtual void impl_internal_set(int64_t value) { ScalarValue::impl_internal_set(value); }
  virtual const EnumClassBase& impl_enum_class() const = 0;

  [[noreturn]] static void impl_fail() { FLIP_FATAL; }

protected:
  friend class detail::ScalarValue<EnumBase, int64_t>;

  static constexpr const char* kReadSignature = "virtual void flip::Enum::impl_read(const BackEndIR::Type &)";

  static bool is_refused(int64_t) { return false; }
  static void push_set(Transaction& tx, const Ref& ref, uint8_t flags, int64_t before, int64_t after)
  {
    tx.push_enum_set(ref, flags, before, after);
  }

  // The node must name this enum and one of its enumerators (or none, for 0).
  void check_node(const BackEndIR::Type& node) const
  {
    const EnumClassBase& enum_class = impl_enum_class();
    if (node.value.enum_value.first != enum_class.name() || !enum_class.has_enumerator(node.value.enum_value.second))
      detail::refuse(kReadSignature);
  }

  int64_t node_value(const BackEndIR::Type& node) const
  {
    return impl_enum_class().get_enumerator_value(node.value.enum_value.second);
  }

  // Other enums share the class: only the native type tells them apart.
  template <class T>
  void assign_from(const Type& other, bool taken)
  {
    if (&other.get_class() != &get_class() || (taken && other.is_bound()))
      impl_fail();
    set(dynamic_cast<const T&>(other).get());
  }
};

template <class E>
class Enum : public EnumBase
{
public:
  using enum_type = E;

  Enum() = default;
  Enum(E value) : EnumBase(static_cast<int64_t>(value)) {}
  Enum(const Enum&) = default;
  Enum(Enum&&) = default;
  Enum& operator=(const Enum&) = default;
  Enum& operator=(Enum&&) = default;

  Enum& operator=(E value)
  {
    set(static_cast<int64_t>(value));
    return *this;
  }

  E value() const { return static_cast<E>(get()); }
  E before() const { return static_cast<E>(get_before()); }
  operator E() const { return value(); }

  void assign(const Type& other) override { assign_from<Enum>(other, false); }
  void impl_move_assign(Type&& other) override { assign_from<Enum>(other, true); }

  void impl_internal_set(int64_t value) override { EnumBase::impl_internal_set(value); }
  const EnumClassBase& impl_enum_class() const override { return EnumClass<E>::use(); }
};

} // namespace flip
