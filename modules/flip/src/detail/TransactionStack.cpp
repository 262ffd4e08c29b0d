#include "flip/detail/TransactionStack.h"

#include "flip/detail/DocumentBase.h"

#include <algorithm>

namespace flip
{

TransactionStack::Iterator TransactionStack::find(const TxId& id)
{
  return std::find_if(mTxs.begin(), mTxs.end(), [&](const Transaction& tx) { return tx.id() == id; });
}

bool TransactionStack::execute_validate(Transaction& tx)
{
  return mDocument.execute_validate_forward(tx, false);
}

void TransactionStack::execute_no_error(Transaction& tx, Direction direction)
{
  mDocument.impl_execute_no_error(tx, direction);
}

void TransactionStack::push_local(const Transaction& tx, bool executed)
{
  Transaction copy = tx;
  if (!executed)
  {
    reexecute();
    execute_validate(copy);
  }
  mTxs.push_back(std::move(copy));
}

void TransactionStack::rollback()
{
  if (mRolledBack)
    return;
  for (auto it = mTxs.rbegin(); it != mTxs.rend(); ++it)
    if (it->is_executable())
      execute_no_error(*it, backward);
  mRolledBack = true;
}

void TransactionStack::reexecute()
{
  if (!mRolledBack)
    return;
  for (Transaction& tx : mTxs)
    execute_validate(tx);
  mRolledBack = false;
}

void TransactionStack::finish()
{
  reexecute();
}

// Transactions from the server run with validation and may fail: the server
// applied them to its state, and a document whose state differs from it
// refuses them instead of stopping.
bool TransactionStack::external(const Transaction& tx)
{
  rollback();
  Transaction copy = tx;
  return execute_validate(copy);
}

bool TransactionStack::acknowledge(const TxId& id)
{
  if (!mTxs.empty() && mTxs.front().id() == id && !mRolledBack && mTxs.front().is_executable())
  {
    // Already the base state's next step: it becomes part of it.
    mTxs.pop_front();
    return true;
  }
  rollback();
  const auto it = find(id);
  if (it == mTxs.end())
    return true;
  if (!execute_validate(*it))
    return false;
  mTxs.erase(it);
  return true;
}

void TransactionStack::remove(const TxId& id)
{
  rollback();
  const auto it = find(id);
  if (it != mTxs.end())
    mTxs.erase(it);
}

void TransactionStack::deny(const TxId& id)
{
  remove(id);
}

void TransactionStack::drop(const TxId& id)
{
  remove(id);
}

bool TransactionStack::squash(const Transaction& tx, const TxIdRange& range)
{
  const auto in_range = [&](const Transaction& stacked)
  { return stacked.actor() == range.actor && stacked.nbr() > range.nbr_first && stacked.nbr() <= range.nbr_last; };
  const auto first = std::find_if(mTxs.begin(), mTxs.end(),
                                  [&](const Transaction& stacked)
                                  { return stacked.actor() == range.actor && stacked.nbr() == range.nbr_first; });
  if (first == mTxs.end())
    return false;

  // A contiguous executable run is replaced in place; the document's state is already the squash's.
  auto it = first;
  for (; it != mTxs.end() && it->actor() == range.actor && it->is_executable(); ++it)
  {
    if (it->nbr() != range.nbr_last)
      continue;
    const auto position = mTxs.erase(first, std::next(it));
    if (!tx.empty())
      mTxs.insert(position, tx);
    return true;
  }
  // The last number was never reached: the squash holds changes the document
  // does not, and a rollback could not take it out again.
  if (it == mTxs.end())
    return false;

  // The run is broken by another actor or a failed transaction: rebuild the stack on the base state.
  rollback();
  for (auto current = mTxs.begin(); current != mTxs.end();)
  {
    if (current == first)
    {
      Transaction squashed = tx;
      execute_validate(squashed);
      current = mTxs.erase(current);
      if (!squashed.empty())
        mTxs.insert(current, std::move(squashed));
      continue;
    }
    if (in_range(*current))
    {
      current = mTxs.erase(current);
      continue;
    }
    execute_validate(*current);
    ++current;
  }
  mRolledBack = false;
  return true;
}

void TransactionStack::load(const std::list<Transaction>& txs)
{
  mTxs.clear();
  for (const Transaction& tx : txs)
    if (tx.user() == mDocument.user())
      mTxs.push_back(tx);
}

std::list<Transaction> TransactionStack::load()
{
  rollback();
  return mTxs;
}

void TransactionStack::reset()
{
  mTxs.clear();
  mRolledBack = false;
}

} // namespace flip
