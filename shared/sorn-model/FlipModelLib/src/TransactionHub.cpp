#include "vantrel/flip_model/TransactionHub.h"

#include "flip/Object.h"
#include "flip/detail/DataModelBase.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/Validation.h"

#include <iterator>
#include <stdexcept>
#include <utility>

namespace vantrel::flip_model
{

TransactionHub::TransactionHub(flip::DocumentBase& document)
    : mDocument(document), mHistory(document, document.data_model().version()),
      mHistoryListener(mHistory, [this] { mUndoStateSignal(); })
{
}

flip::Transaction TransactionHub::commitAndPush()
{
  try
  {
    flip::Transaction tx = mDocument.commit();
    mDocument.push();
    return tx;
  }
  catch (const std::runtime_error&)
  {
    // The document refused a change of our own code and reverted it.
    VANTREL_MODEL_ASSERT_FALSE();
  }
}

std::optional<flip::Transaction> TransactionHub::commit(const std::string& title)
{
  VANTREL_MODEL_ASSERT(!title.empty());
  if (isDocumentClean())
    return std::nullopt;
  mDocument.set_label(title);
  flip::Transaction tx = commitAndPush();
  if (!tx.has_opcode_in_undo())
  {
    mNonUndoableChangesSignal(title);
    return std::nullopt;
  }
  mHistory.add_undo_step(tx);
  mUndoStepCreatedSignal(title);
  return tx;
}

void TransactionHub::commitNonUndoableChanges(const std::string& description)
{
  VANTREL_MODEL_ASSERT(!description.empty());
  if (isDocumentClean())
    return;
  const flip::Transaction tx = commitAndPush();
  VANTREL_MODEL_ASSERT(!tx.has_opcode_in_undo());
  mNonUndoableChangesSignal(description);
}

void TransactionHub::commitWithoutUndoStep()
{
  if (isDocumentClean())
    return;
  try
  {
    mDocument.commit_no_tx();
    mDocument.push();
  }
  catch (const std::runtime_error&)
  {
    VANTREL_MODEL_ASSERT_FALSE();
  }
}

std::optional<flip::Transaction> TransactionHub::amendLastCommit(const std::string& title)
{
  VANTREL_MODEL_ASSERT(canUndo());
  const auto last = mHistory.last_undo();
  if (isDocumentClean())
    return *last;

  // Observers and peers see only the new changes; the document then goes
  // back to the state before the last step, so that the difference to the
  // committed state is the last step and the new changes together.
  flip::Transaction tx = commitAndPush();
  mDocument.execute_backward(tx, true);
  flip::Transaction lastStep = *last;
  const bool ok = mDocument.execute_correct_backward(lastStep, true);
  VANTREL_MODEL_ASSERT(ok);

  flip::Transaction merged = makeTransaction();
  mDocument.root().make(merged);
  merged.invert_inplace();

  std::optional<flip::Transaction> result;
  if (merged.has_opcode_in_undo())
  {
    merged.impl_use_metadata_map()[flip::Transaction::key_label] = title.empty() ? undoTitle() : title;
    mHistory.replace(last, merged);
    result = std::move(merged);
  }
  else
  {
    mHistory.erase(last);
  }
  mDocument.revert();
  return result;
}

bool TransactionHub::canUndo() const
{
  const auto last = mHistory.last_undo();
  return last != mHistory.end() && !last->has_metadata(kUndoBlockerMetaDataKey);
}

bool TransactionHub::canRedo() const
{
  return mHistory.first_redo() != mHistory.end();
}

bool TransactionHub::keepIfValid(History::iterator boundaryBefore)
{
  try
  {
    FDocumentValidator().validate(mDocument.root());
  }
  catch (const ValidationException&)
  {
    // The step stays where it was, so it can still be undone (or redone).
    mDocument.revert();
    mHistory.set_first_redo(boundaryBefore);
    return false;
  }
  commitWithoutUndoStep();
  return true;
}

bool TransactionHub::undo()
{
  VANTREL_MODEL_ASSERT(canUndo());
  const auto boundaryBefore = mHistory.first_redo();
  const bool undoSucceeded = mHistory.execute_undo();
  VANTREL_MODEL_ASSERT(undoSucceeded);
  return keepIfValid(boundaryBefore);
}

bool TransactionHub::redo()
{
  VANTREL_MODEL_ASSERT(canRedo());
  const auto boundaryBefore = mHistory.first_redo();
  const bool redoSucceeded = mHistory.execute_redo();
  VANTREL_MODEL_ASSERT(redoSucceeded);
  return keepIfValid(boundaryBefore);
}

std::string TransactionHub::undoTitle() const
{
  VANTREL_MODEL_ASSERT(canUndo());
  return mHistory.last_undo()->label();
}

std::string TransactionHub::redoTitle() const
{
  VANTREL_MODEL_ASSERT(canRedo());
  return mHistory.first_redo()->label();
}

bool TransactionHub::isDocumentClean() const
{
  return !mDocument.root().changed();
}

void TransactionHub::clearHistory()
{
  mHistory.clear();
}

std::optional<std::string> TransactionHub::metaDataOfLastUndoStep(const std::string& key) const
{
  VANTREL_MODEL_ASSERT(canUndo());
  const auto last = mHistory.last_undo();
  if (!last->has_metadata(key))
    return std::nullopt;
  return last->metadata(key);
}

void TransactionHub::setMetaDataOfLastUndoStep(const std::string& key, const std::string& value)
{
  VANTREL_MODEL_ASSERT(canUndo());
  mHistory.last_undo()->impl_use_metadata_map()[key] = value;
}

void TransactionHub::clearMetaDataOfLastUndoStep(const std::string& key)
{
  VANTREL_MODEL_ASSERT(canUndo());
  mHistory.last_undo()->impl_use_metadata_map().erase(key);
}

flip::Transaction* TransactionHub::findUndoStep(const flip::TxId& id)
{
  for (auto it = mHistory.begin(); it != mHistory.first_redo(); ++it)
    if (it->id() == id)
      return &*it;
  return nullptr;
}

const flip::Transaction* TransactionHub::findUndoStepById(const flip::TxId& id) const
{
  return const_cast<TransactionHub*>(this)->findUndoStep(id);
}

void TransactionHub::blockUndoStep(const flip::TxId& id, const std::string& reason)
{
  flip::Transaction* pTransaction = findUndoStep(id);
  VANTREL_MODEL_ASSERT(pTransaction);
  VANTREL_MODEL_ASSERT(!pTransaction->has_metadata(kUndoBlockerMetaDataKey));
  pTransaction->impl_use_metadata_map()[kUndoBlockerMetaDataKey] = reason;
}

void TransactionHub::unblockUndoStep(const flip::TxId& id)
{
  flip::Transaction* pTransaction = findUndoStep(id);
  if (pTransaction == nullptr)
    return;
  VANTREL_MODEL_ASSERT(pTransaction->has_metadata(kUndoBlockerMetaDataKey));
  pTransaction->impl_use_metadata_map().erase(kUndoBlockerMetaDataKey);
}

bool TransactionHub::isLastUndoStepBlocked() const
{
  const auto iUndo = mHistory.last_undo();
  return iUndo != mHistory.end() && iUndo->has_metadata(kUndoBlockerMetaDataKey);
}

std::string TransactionHub::lastUndoStepBlockReason() const
{
  const auto iUndo = mHistory.last_undo();
  VANTREL_MODEL_ASSERT(iUndo != mHistory.end());
  VANTREL_MODEL_ASSERT(iUndo->has_metadata(kUndoBlockerMetaDataKey));
  return iUndo->metadata(kUndoBlockerMetaDataKey);
}

std::string TransactionHub::historyAsString() const
{
  std::string text;
  for (auto it = mHistory.begin(); it != mHistory.end(); ++it)
  {
    if (it == mHistory.first_redo())
      text += text.empty() ? "|" : " |";
    else if (it != mHistory.begin())
      text += ",";
    if (!text.empty())
      text += " ";
    text += it->label();
  }
  if (!text.empty() && mHistory.first_redo() == mHistory.end())
    text += " |";
  return text;
}

flip::Transaction TransactionHub::makeTransaction()
{
  return flip::Transaction(mDocument.impl_last_tx_ids().generate());
}

ScopedConnection TransactionHub::connectToUndoStateSignal(std::function<void()> slot)
{
  return mUndoStateSignal.connect(std::move(slot));
}

ScopedConnection TransactionHub::connectToUndoStepCreatedSignal(std::function<void(std::string_view)> slot)
{
  return mUndoStepCreatedSignal.connect(std::move(slot));
}

ScopedConnection TransactionHub::connectToNonUndoableChangesSignal(std::function<void(std::string_view)> slot)
{
  return mNonUndoableChangesSignal.connect(std::move(slot));
}

} // namespace vantrel::flip_model
