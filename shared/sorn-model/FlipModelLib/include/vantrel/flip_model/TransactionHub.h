#pragma once

// The single path by which a document changes. Whoever edits the document
// changes its values, then asks the hub to commit them: as an undo step with
// a title (`commit`), as a non-undoable change with a description
// (`commitNonUndoableChanges`), without any history entry
// (`commitWithoutUndoStep`: loading, engine state, undo and redo results), or
// merged into the last undo step (`amendLastCommit`). The hub owns the undo
// history of its document, runs undo and redo behind the document validator,
// keeps metadata on the last undo step, can block a step from being undone,
// and publishes three signals: the undo state changed, an undo step was
// created (its title), non-undoable changes were committed (their
// description).
//
// One hub per document, made right after the document and kept as long. All
// calls run on the document's thread; slots run synchronously, after the
// history reached its new state. Callers check `canUndo`, `canRedo` and the
// like before the calls that require them: a broken precondition, and a
// change the document refuses on commit (a fault of the code that made it),
// are failed assertions that stop the program. An undo or redo whose result
// the validator refuses is not taken.

#include "flip/History.h"
#include "flip/HistoryStoreMemory.h"
#include "flip/Transaction.h"
#include "flip/detail/DocumentBase.h"
#include "vantrel/flip_model/SingleThreadSignal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::flip_model
{

class UndoSquasher;

namespace detail
{
class TransactionSessionImplBase;
}

class TransactionHub
{
public:
  using History = flip::History<flip::HistoryStoreMemory>;

  // The metadata key of a blocked undo step; its value is the reason.
  static constexpr const char* kUndoBlockerMetaDataKey = "__blocker";

  explicit TransactionHub(flip::DocumentBase& document);
  TransactionHub(const TransactionHub&) = delete;
  TransactionHub& operator=(const TransactionHub&) = delete;

  // Commits the pending changes as an undo step titled `title` (not empty).
  // Answers the new step, or nothing when nothing changed or only values
  // outside undo changed (then the non-undoable-changes signal tells `title`).
  std::optional<flip::Transaction> commit(const std::string& title);
  // Commits pending changes that touch nothing undoable; `description` must
  // not be empty.
  void commitNonUndoableChanges(const std::string& description);
  // Commits the pending changes without a history entry and without signals.
  void commitWithoutUndoStep();
  // Merges the pending changes into the last undo step (requires `canUndo`),
  // titled `title`, or keeping the step's title when `title` is empty. Answers
  // the merged step (with a new id), or nothing when the changes exactly undo
  // the step, which is then removed. Without pending changes, answers the
  // step as it is.
  std::optional<flip::Transaction> amendLastCommit(const std::string& title);

  // There is an undo step and it is not blocked.
  bool canUndo() const;
  bool canRedo() const;
  // Undoes the last undo step (requires `canUndo`). False when the validator
  // refused the result: the document and the history stay as they were.
  bool undo();
  // Redoes the first redo step (requires `canRedo`); false as for `undo`.
  bool redo();
  // The titles of the steps `undo` and `redo` would run; require `canUndo`, `canRedo`.
  std::string undoTitle() const;
  std::string redoTitle() const;
  // The document has no pending change.
  bool isDocumentClean() const;
  void clearHistory();

  // Metadata of the last undo step; each requires `canUndo`.
  std::optional<std::string> metaDataOfLastUndoStep(const std::string& key) const;
  void setMetaDataOfLastUndoStep(const std::string& key, const std::string& value);
  void clearMetaDataOfLastUndoStep(const std::string& key);

  // Blocks the undo step with that id (there must be one, not blocked yet):
  // while it is the last undo step, nothing can be undone. No signal fires.
  void blockUndoStep(const flip::TxId& id, const std::string& reason);
  // Lifts the block of the undo step with that id (when there is one, it
  // must be blocked). No signal fires.
  void unblockUndoStep(const flip::TxId& id);
  // The undo step (redo steps are not searched) with that id, or none.
  const flip::Transaction* findUndoStepById(const flip::TxId& id) const;
  bool isLastUndoStepBlocked() const;
  // Requires a blocked last undo step.
  std::string lastUndoStepBlockReason() const;

  // The steps' titles in order and the redo boundary, for example "A, B | C".
  std::string historyAsString() const;
  // An empty transaction with a fresh id of the document.
  flip::Transaction makeTransaction();
  const History& history() const { return mHistory; }

  ScopedConnection connectToUndoStateSignal(std::function<void()> slot);
  ScopedConnection connectToUndoStepCreatedSignal(std::function<void(std::string_view title)> slot);
  ScopedConnection connectToNonUndoableChangesSignal(std::function<void(std::string_view description)> slot);

private:
  friend class UndoSquasher;
  friend class detail::TransactionSessionImplBase;

  // Commits and pushes the pending changes; answers the transaction (empty
  // when nothing changed).
  flip::Transaction commitAndPush();
  flip::Transaction* findUndoStep(const flip::TxId& id);
  // Undo and redo: keeps the executed step when the result validates,
  // otherwise reverts it and puts the boundary back to `boundaryBefore`.
  bool keepIfValid(History::iterator boundaryBefore);

  flip::DocumentBase& mDocument;
  History mHistory;
  SingleThreadSignal<void()> mUndoStateSignal;
  SingleThreadSignal<void(std::string_view)> mUndoStepCreatedSignal;
  SingleThreadSignal<void(std::string_view)> mNonUndoableChangesSignal;
  // Last: it leaves the history before the signals and the history go.
  History::Listener mHistoryListener;
};

} // namespace vantrel::flip_model
