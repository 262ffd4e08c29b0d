#include "vantrel/flip_model/UndoSquasher.h"

#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/flip_model/TransactionSession.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vantrel::flip_model
{

std::string UndoSquasher::nextSquashKey()
{
  static uint64_t sNextId = 0;
  return "squash-" + std::to_string(sNextId++);
}

UndoSquasher::UndoSquasher(TransactionHub& hub) : mTransactionHub(hub), mSquashKey(nextSquashKey()) {}

UndoSquasher::UndoSquasher(const UndoSquasher& other)
    : mTransactionHub(other.mTransactionHub), mSquashKey(other.mSquashKey), mHasMarks(other.mHasMarks)
{
}

UndoSquasher::~UndoSquasher()
{
  if (!mHasMarks)
    return;
  for (auto& step : mTransactionHub.mHistory)
    step.impl_use_metadata_map().erase(mSquashKey);
}

std::optional<flip::Transaction> UndoSquasher::commit(const std::string& title)
{
  auto tx = mTransactionHub.commit(title);
  if (tx)
    markForSquashing(*tx);
  return tx;
}

void UndoSquasher::markForSquashing(const flip::Transaction& tx)
{
  const auto last = mTransactionHub.mHistory.last_undo();
  VANTREL_MODEL_ASSERT_TEXT(last != mTransactionHub.mHistory.end() && last->id() == tx.id(),
                            "mTransactionHub.mHistory.last_undo()->id() == tx.id()");
  last->impl_use_metadata_map()[mSquashKey] = "";
  mHasMarks = true;
}

void UndoSquasher::squash(const std::string& title)
{
  auto& history = mTransactionHub.mHistory;
  const auto isMarked = [this](const flip::Transaction& step) { return step.has_metadata(mSquashKey); };
  auto position = history.begin();
  for (;;)
  {
    const auto head = std::find_if(position, history.end(), isMarked);
    if (head == history.end())
      break;
    head->impl_use_metadata_map().erase(mSquashKey);
    position = std::next(head);

    // The head keeps its id and metadata and takes the opcodes of the run.
    std::optional<flip::Transaction> merged;
    const auto append = [&merged](const flip::Transaction& step)
    {
      flip::Transaction opcodes = step;
      opcodes.make_unique();
      merged->push(std::move(opcodes));
    };
    while (position != history.end() && position != history.first_redo() && isMarked(*position))
    {
      if (!merged)
      {
        merged.emplace(head->id());
        merged->impl_use_metadata_map() = head->impl_use_metadata_map();
        append(*head);
      }
      append(*position);
      position = history.erase(position);
    }
    if (!merged)
      continue;
    merged->impl_use_metadata_map()[flip::Transaction::key_label] = title;
    *head = *merged;
  }
  mHasMarks = false;
}

void UndoSquasher::connectTransactionSession(TransactionSession& session)
{
  pruneStaleTransactionSessionConnections();
  mSessionConnections.push_back(
      session.connectToUndoStepCreatedSignal([this](const flip::Transaction& tx) { markForSquashing(tx); }));
}

void UndoSquasher::pruneStaleTransactionSessionConnections()
{
  std::erase_if(mSessionConnections, [](const ScopedConnection& connection) { return !connection.connected(); });
}

} // namespace vantrel::flip_model
