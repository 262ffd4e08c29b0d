#include "flip/detail/Type.h"

#include "flip/Opcode.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace flip
{

Type::Type(const Type& other) : mInUndo(other.mInUndo) {}

Type::Type(Type&& other)
{
  FLIP_CHECK(!other.is_bound());
  mInUndo = other.mInUndo;
  mEntity = std::move(other.mEntity);
}

Type& Type::operator=(const Type& other)
{
  mInUndo = other.mInUndo;
  return *this;
}

Type& Type::operator=(Type&& other)
{
  FLIP_CHECK(!other.is_bound());
  mInUndo = other.mInUndo;
  mEntity = std::move(other.mEntity);
  return *this;
}

bool Type::changed() const
{
  if (mDocument != nullptr && (mDocument->current_observer_attaching() || mDocument->current_observer_detaching()))
    return true;
  return mModificationCnt > 0;
}

void Type::impl_bind(DocumentBase& document, Ref& ref)
{
  document.impl_ref_allocator().bind(*this, ref);
  mDocument = &document;
  mRef = ref;
  ++ref;
}

void Type::impl_unbind(DocumentBase& document)
{
  document.impl_ref_allocator().unbind(*this, mRef);
  mDocument = nullptr;
  mRef = Ref::null;
}

void Type::impl_add()
{
  if (mPresent == mPresentAtLastCommit)
    impl_incr_modification_cnt(1);
  else if (mPresentAtLastCommit)
    impl_incr_modification_cnt(-1);
  mPresent = true;
}

void Type::impl_remove()
{
  if (mPresent == mPresentAtLastCommit)
    impl_incr_modification_cnt(1);
  else if (!mPresentAtLastCommit)
    impl_incr_modification_cnt(-1);
  mPresent = false;
}

bool Type::impl_validate()
{
  return true;
}

void Type::impl_synchronize()
{
  mPresentAtLastCommit = mPresent;
  mModificationCnt = 0;
}

void Type::impl_entity_reset()
{
  mEntity.impl_clear();
}

DocumentBase& Type::document() const
{
  FLIP_CHECK(mDocument != nullptr);
  return *mDocument;
}

bool Type::added() const
{
  if (mDocument != nullptr)
  {
    if (mDocument->current_observer_attaching())
      return true;
    if (mDocument->current_observer_detaching())
      return false;
  }
  return mPresent && !mPresentAtLastCommit;
}

bool Type::removed() const
{
  if (mDocument != nullptr)
  {
    if (mDocument->current_observer_detaching())
      return true;
    if (mDocument->current_observer_attaching())
      return false;
  }
  return mPresentAtLastCommit && !mPresent;
}

bool Type::resident() const
{
  if (mDocument != nullptr && (mDocument->current_observer_attaching() || mDocument->current_observer_detaching()))
    return false;
  return mPresent && mPresentAtLastCommit;
}

bool Type::can_change() const
{
  if (mDocument == nullptr)
    return true;
  return !mDocument->is_observing() && mPresent;
}

Type& Type::disable_in_undo()
{
  mInUndo = false;
  return *this;
}

Type& Type::inherit_in_undo()
{
  mInUndo = true;
  return *this;
}

bool Type::is_in_undo_enabled() const
{
  for (const Type* value = this; value != nullptr; value = value->mParent)
    if (!value->mInUndo)
      return false;
  return true;
}

void Type::impl_incr_modification_cnt(int delta)
{
  Type* value = this;
  for (;;)
  {
    const int32_t before = value->mModificationCnt;
    value->mModificationCnt += delta;
    Type* parent = value->mParent;
    if (parent == nullptr)
      break;
    if (parent->mTracksChildChanges && before <= 0)
      parent->impl_child_changed(*value);
    value = parent;
  }
  if (value->mDocument != nullptr)
    value->mDocument->impl_notify_modification();
}

void Type::impl_child_changed(Type& /*child*/) {}

void Type::impl_account_change(bool current_is_before, bool new_is_before)
{
  if (current_is_before)
    impl_incr_modification_cnt(1);
  else if (new_is_before)
    impl_incr_modification_cnt(-1);
}

Type::ImplUndoRedoMode Type::impl_make_undo_redo_mode(ImplUndoRedoMode mode) const
{
  switch (mode)
  {
  case inherit:
    return mInUndo ? inherit : excluded;
  case excluded:
  case forced:
    return mode;
  }
  return inherit;
}

uint8_t Type::impl_make_tx_flags(ImplUndoRedoMode mode)
{
  return mode == excluded ? 0 : Opcode::in_undo;
}

void Type::make(Transaction& tx) const
{
  TxPostProcessInfo info;
  impl_make(tx, is_in_undo_enabled() ? inherit : excluded, info);

  // An element moved out of a removed subtree must move before the erase of
  // that subtree's top object runs.
  for (const auto& entry : info.entries())
  {
    const auto begin = tx.impl_begin();
    const auto end = tx.impl_end();
    const auto erase =
        std::find_if(begin, end,
                     [&](const Opcode& opcode)
                     {
                       return (opcode.kind() == Opcode::collection_erase || opcode.kind() == Opcode::array_erase)
                              && opcode.elem_ref() == entry.ref;
                     });
    if (erase != end && std::distance(begin, erase) < std::distance(begin, entry.position))
      tx.splice(std::next(entry.position), tx, erase);
  }
}

} // namespace flip
