#pragma once

// A reference to another object of the document, class "flip.ObjectRef": it
// holds the object's Ref and finds the object through the document. After the
// erase of the object is committed nothing is bound under the Ref any more and
// the reference answers null; before that it still finds the erased object.

#include "flip/BasicType.h"
#include "flip/Class.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <typeinfo>
#include <utility>

namespace flip
{

class ObjectRefBase : public BasicType
{
public:
  const ClassBase& get_class() const override { return Class<ObjectRefBase>::use(); }

  // Stores the Ref and records the change, as an executed opcode sets it.
  virtual void impl_internal_set(const Ref& ref) = 0;
  virtual Ref get() const = 0;
  virtual Ref get_before() const = 0;

protected:
  using BasicType::BasicType;
  using BasicType::operator=;
};

template <class T>
class ObjectRef : public ObjectRefBase
{
public:
  ObjectRef() = default;

  ObjectRef(T* object)
  {
    if (object != nullptr)
      impl_internal_set(ref_of(*object));
  }

  ObjectRef(const ObjectRef& other) : ObjectRefBase(other)
  {
    if (other.mValue != mValue)
      impl_internal_set(other.mValue);
  }

  ObjectRef(ObjectRef&& other) : ObjectRefBase(std::move(other))
  {
    if (!can_change())
      FLIP_FATAL;
    if (other.mValue != mValue)
      impl_internal_set(other.mValue);
  }

  // Only the Ref: undo flag, document and own Ref stay.
  ObjectRef& operator=(const ObjectRef& other)
  {
    set(other.get());
    return *this;
  }

  ObjectRef& operator=(ObjectRef&& other)
  {
    ObjectRefBase::operator=(std::move(other));
    set(other.get());
    return *this;
  }

  ObjectRef& operator=(T* object)
  {
    if (!can_change())
      FLIP_FATAL;
    set(object == nullptr ? Ref::null : ref_of(*object));
    return *this;
  }

  Ref get() const override
  {
    if (removed())
      FLIP_FATAL;
    return mValue;
  }

  Ref get_before() const override
  {
    if (added())
      FLIP_FATAL;
    return mBefore;
  }

  // The object bound under the Ref now, or null when there is none or it is
  // not a T.
  T* value() const
  {
    if (removed())
      FLIP_FATAL;
    return resolve(mValue);
  }

  T* before() const
  {
    if (added())
      FLIP_FATAL;
    return resolve(mBefore);
  }

  operator T*() const { return value(); }
  T* operator->() const { return value(); }

  bool changed() const override { return mValue != mBefore || added(); }

  // Counts stay until the document synchronises.
  void revert() override { mValue = mBefore; }

  void assign(const Type& other) override { assign_from(other, false); }
  void impl_move_assign(Type&& other) override { assign_from(other, true); }

  void impl_set_class(const ClassBase&) override {}

  void impl_internal_set(const Ref& ref) override
  {
    impl_account_change(mValue == mBefore, ref == mBefore);
    mValue = ref;
  }

  void impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo&) const override
  {
    if (mValue == mBefore)
      return;
    tx.push_object_ref_set(ref(), impl_make_tx_flags(impl_make_undo_redo_mode(mode)), mBefore, mValue);
  }

  bool impl_is_pristine() const override { return mValue == Ref::null && mBefore == Ref::null; }
  bool impl_is_reset() const override { return mValue == Ref::null; }

  void impl_reset() override
  {
    if (mValue != Ref::null)
      impl_internal_set(Ref::null);
  }

  void impl_synchronize() override
  {
    ObjectRefBase::impl_synchronize();
    mBefore = mValue;
  }

  void impl_check_read(const BackEndIR::Type& node) const override
  {
    if (node.type_name != get_class().name())
      detail::refuse("virtual void flip::ObjectRef<T>::impl_read(const BackEndIR::Type &)");
  }

  void impl_read(const BackEndIR::Type& node) override
  {
    impl_check_read(node);
    set(node.value.ref_value);
  }

private:
  // An object must be bound to be referred to.
  static Ref ref_of(const T& object)
  {
    if (object.ref() == Ref::null)
      FLIP_FATAL;
    return object.ref();
  }

  T* resolve(const Ref& ref) const { return dynamic_cast<T*>(document().impl_ref_allocator().get(ref)); }

  void set(const Ref& ref)
  {
    if (!can_change())
      FLIP_FATAL;
    if (ref != mValue)
      impl_internal_set(ref);
  }

  void assign_from(const Type& other, bool taken)
  {
    if (&other.get_class() != &get_class())
      FLIP_FATAL;
    if (taken && other.is_bound())
      FLIP_FATAL;
    set(dynamic_cast<const ObjectRef&>(other).get());
  }

  Ref mValue;
  Ref mBefore;
};

} // namespace flip
