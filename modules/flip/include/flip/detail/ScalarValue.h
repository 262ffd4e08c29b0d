#pragma once

// What booleans, integers, floats and enumerators share: a current and a
// previous value, the set rule with its change accounting, one set opcode per
// change, and reading from a tree node.
//
// Derived supplies, besides get_class():
//   static void impl_fail()                       broken precondition, reported from its own source
//   static bool is_refused(V)                     values that may never be stored (NaN)
//   static void push_set(Transaction&, const Ref&, uint8_t flags, V before, V after)
//   void check_node(const BackEndIR::Type&) const throws when the node's value is unusable
//   V node_value(const BackEndIR::Type&) const    the node's value, once checked
//   static const char* const kReadSignature        the refusing function's text

#include "flip/BasicType.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/Fatal.h"

#include <typeinfo>
#include <utility>

namespace flip::detail
{

template <class Derived, class V>
class ScalarValue : public BasicType
{
public:
  using value_type = V;

  ScalarValue() = default;

  explicit ScalarValue(V value)
  {
    if (!(value == V{}))
    {
      impl_incr_modification_cnt(1);
      mValue = value;
    }
  }

  // The derived part does not exist yet, so these take the value directly.
  ScalarValue(const ScalarValue& other) : BasicType(other) { construct_from(other.mValue); }
  ScalarValue(ScalarValue&& other) : BasicType(std::move(other)) { construct_from(other.mValue); }

  // Only the value: undo flag, document and Ref stay.
  ScalarValue& operator=(const ScalarValue& other)
  {
    set(other.mValue);
    return *this;
  }

  ScalarValue& operator=(ScalarValue&& other)
  {
    BasicType::operator=(std::move(other));
    set(other.mValue);
    return *this;
  }

  V value() const
  {
    if (removed())
      Derived::impl_fail();
    return mValue;
  }

  V before() const
  {
    if (added())
      Derived::impl_fail();
    return mBefore;
  }

  bool changed() const override { return !(mValue == mBefore) || added(); }

  // The value takes its previous state; counts stay until the document synchronises.
  void revert() override { mValue = mBefore; }

  void assign(const Type& other) override
  {
    if (&other.get_class() != &get_class())
      Derived::impl_fail();
    set(dynamic_cast<const Derived&>(other).value());
  }

  void impl_move_assign(Type&& other) override
  {
    if (&other.get_class() != &get_class() || other.is_bound())
      Derived::impl_fail();
    set(dynamic_cast<const Derived&>(other).value());
  }

  void impl_set_class(const ClassBase&) override {}

  // Accounting and store, as an executed opcode sets the value.
  void impl_internal_set(V value)
  {
    impl_account_change(mValue == mBefore, value == mBefore);
    mValue = value;
  }

  void impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo&) const override
  {
    if (mValue == mBefore)
      return;
    Derived::push_set(tx, ref(), impl_make_tx_flags(impl_make_undo_redo_mode(mode)), mBefore, mValue);
  }

  bool impl_is_pristine() const override { return mValue == V{} && mBefore == V{}; }
  bool impl_is_reset() const override { return mValue == V{}; }

  void impl_reset() override
  {
    if (!(mValue == V{}))
      derived().impl_internal_set(V{});
  }

  void impl_synchronize() override
  {
    BasicType::impl_synchronize();
    mBefore = mValue;
  }

  void impl_check_read(const BackEndIR::Type& node) const override
  {
    if (node.type_name != get_class().name())
      refuse(Derived::kReadSignature);
    derived().check_node(node);
  }

  void impl_read(const BackEndIR::Type& node) override
  {
    impl_check_read(node);
    set(derived().node_value(node));
  }

  // The value field without any check.
  V get() const { return mValue; }
  V get_before() const { return mBefore; }

protected:
  // The set rule: the value must be able to change and the new value be
  // storable; an equal value changes nothing.
  void set(V value)
  {
    if (!can_change() || Derived::is_refused(value))
      Derived::impl_fail();
    if (value == mValue)
      return;
    derived().impl_internal_set(value);
  }

  void construct_from(V value)
  {
    if (!(value == mValue))
      ScalarValue::impl_internal_set(value);
  }

  Derived& derived() { return static_cast<Derived&>(*this); }
  const Derived& derived() const { return static_cast<const Derived&>(*this); }

private:
  V mValue{};
  V mBefore{};
};

} // namespace flip::detail
