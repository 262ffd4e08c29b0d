#pragma once

// Base of every declared document class. An object keeps no state of its own
// besides its class, its parent at the last synchronisation and its signal
// endpoints; every operation walks the members of its class in declared order.
// Members are fields of the declared class, reached through the class's list.

#include "flip/detail/ClassBase.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/SignalBase.h"
#include "flip/detail/Type.h"

#include <cstdint>
#include <map>
#include <typeinfo>
#include <vector>

namespace flip
{

class Object : public Type
{
public:
  // Where the object is now against where it was at the last synchronisation.
  class Parent
  {
  public:
    explicit Parent(Object& object) : mObject(object) {}
    bool changed() const { return mObject.impl_parent_ptr() != mObject.mParentAtLastCommit; }

    // The container the object was in at the last synchronisation.
    template <class T>
    T& before() const
    {
      if (mObject.mParentAtLastCommit == nullptr)
        FLIP_FATAL;
      return dynamic_cast<T&>(*mObject.mParentAtLastCommit);
    }

  private:
    Object& mObject;
  };

  Object() = default;
  Object(const Object& other);
  Object(Object&& other);
  Object& operator=(const Object& other);
  Object& operator=(Object&& other);

  const ClassBase& get_class() const override;
  Parent& parent() { return mParentView; }
  const Parent& parent() const { return mParentView; }
  void revert() override;
  void assign(const Type& other) override;
  // The value numbered `index` in a depth-first walk: 0 is the object itself.
  Type& to_member(size_t index);

  void impl_set_class(const ClassBase& cls) override;
  void impl_bind(DocumentBase& document, Ref& ref) override;
  void impl_unbind(DocumentBase& document) override;
  void impl_change_parent(Type* parent) override;
  void impl_add() override;
  void impl_remove() override;
  void impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo& info) const override;
  bool impl_is_pristine() const override;
  bool impl_is_reset() const override;
  void impl_reset() override;
  bool impl_validate() override;
  void impl_synchronize() override;
  void impl_entity_reset() override;
  void impl_move_assign(Type&& other) override;
  void impl_read(const BackEndIR::Type& node) override;
  void impl_check_read(const BackEndIR::Type& node) const override;

  void impl_bind(SignalBase& signal, uint32_t type);
  void impl_unbind(SignalBase& signal, uint32_t type);
  // A signal type without an endpoint is refused: signals come from peers.
  void impl_receive_signal(uint32_t type, const std::vector<uint8_t>& data);

private:
  template <class F>
  void for_each_member(F&& func);
  template <class F>
  void for_each_member(F&& func) const;
  Type* find_member(size_t index, size_t& running);

  const ClassBase* mClass = nullptr;
  Type* mParentAtLastCommit = nullptr;
  Parent mParentView{*this};
  std::map<uint32_t, SignalBase*> mSignals;
};

} // namespace flip
