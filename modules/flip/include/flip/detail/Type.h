#pragma once

// Base of every document value. A value is unbound (made by code) or bound into
// one document under one Ref. It keeps whether it is present now and whether it
// was at the last synchronisation, and a modification count that covers the
// value and everything under it: every change is propagated at once to all
// ancestors, so `changed()` of any subtree costs one comparison.
//
// Used from the document's thread only. Reading the current state of a value
// that reports `removed()`, or the previous state of one that reports
// `added()`, and changing a value that cannot change, are fatal errors.

#include "flip/BackEndIR.h"
#include "flip/Entity.h"
#include "flip/Ref.h"
#include "flip/Transaction.h"

#include <cstdint>
#include <vector>

namespace flip
{

class ClassBase;
class DocumentBase;

class Type
{
public:
  // Undo participation handed down while a transaction is made.
  enum ImplUndoRedoMode : int32_t
  {
    inherit = 0,  // each value decides by its own undo flag
    excluded = 1, // the value and everything under it are out of undo
    forced = 2,   // everything under an inserted or erased element takes part in undo
  };

  // Moves out of removed containers, fixed up once a transaction is made.
  class TxPostProcessInfo
  {
  public:
    struct Entry
    {
      Ref ref;
      Transaction::iterator position;
    };

    void push(const Ref& ref, Transaction::iterator position) { mEntries.push_back({ref, position}); }
    const std::vector<Entry>& entries() const { return mEntries; }

  private:
    std::vector<Entry> mEntries;
  };

  virtual ~Type() = default;

  virtual const ClassBase& get_class() const = 0;
  virtual bool changed() const;
  virtual void revert() = 0;
  virtual void assign(const Type& other) = 0;
  virtual void impl_set_class(const ClassBase& cls) = 0;
  virtual void impl_bind(DocumentBase& document, Ref& ref);
  virtual void impl_unbind(DocumentBase& document);
  virtual void impl_change_parent(Type* parent) = 0;
  virtual void impl_add();
  virtual void impl_remove();
  virtual void impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo& info) const = 0;
  virtual bool impl_is_pristine() const = 0;
  virtual bool impl_is_reset() const = 0;
  virtual void impl_reset() = 0;
  virtual bool impl_validate();
  virtual void impl_synchronize();
  virtual void impl_entity_reset();
  virtual void impl_move_assign(Type&& other) = 0;
  // Sets the current state from a tree node. A node that does not fit the value
  // (data from outside) throws std::runtime_error before anything changes.
  virtual void impl_read(const BackEndIR::Type& node) = 0;
  // Throws std::runtime_error when `impl_read` would refuse the node; changes nothing.
  virtual void impl_check_read(const BackEndIR::Type& node) const = 0;

  DocumentBase& document() const;
  const Ref& ref() const { return mRef; }
  Entity& entity() { return mEntity; }
  const Entity& entity() const { return mEntity; }
  bool is_bound() const { return mDocument != nullptr; }
  bool added() const;
  bool removed() const;
  bool resident() const;
  bool can_change() const;
  Type& disable_in_undo();
  Type& inherit_in_undo();
  bool is_in_undo_enabled() const;
  // Appends the changes of the value and everything under it.
  void make(Transaction& tx) const;

  bool impl_is_added() const { return mPresent; }
  void impl_set_parent(Type* parent) { mParent = parent; }
  Type* impl_parent_ptr() const { return mParent; }
  void impl_incr_modification_cnt(int delta);
  void impl_incr_modification_cnt_no_propagation(int delta) { mModificationCnt += delta; }
  int impl_get_total_modification_cnt() const { return mModificationCnt; }
  ImplUndoRedoMode impl_make_undo_redo_mode(ImplUndoRedoMode mode) const;
  static uint8_t impl_make_tx_flags(ImplUndoRedoMode mode);
  // Told, when this value tracks its children, that `child` starts to differ
  // from the last commit.
  virtual void impl_child_changed(Type& child);

protected:
  Type() = default;
  Type(const Type& other);
  Type(Type&& other);
  Type& operator=(const Type& other);
  Type& operator=(Type&& other);

  // The change accounting of a value leaving (+1) or returning to (-1) its
  // previous state, given whether the current and the new state equal it.
  void impl_account_change(bool current_is_before, bool new_is_before);
  // Containers: their children's changes call `impl_child_changed`.
  void impl_track_child_changes() { mTracksChildChanges = true; }

private:
  DocumentBase* mDocument = nullptr;
  Ref mRef;
  Entity mEntity;
  bool mPresent = false;
  bool mPresentAtLastCommit = false;
  bool mInUndo = true;
  bool mSoleOwner = true;
  bool mTracksChildChanges = false;
  Type* mParent = nullptr;
  int32_t mModificationCnt = 0;

public:
  // Containers: whether at most one entry owns this object.
  bool impl_is_sole_owner() const { return mSoleOwner; }
  void impl_set_sole_owner(bool sole_owner) { mSoleOwner = sole_owner; }
};

} // namespace flip
