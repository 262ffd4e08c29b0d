#include "flip/detail/TransactionStack.h"

#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>

namespace flip
{

TransactionStack::Iterator TransactionStack::find(const TxId& id)
{
  return std::find_if(mTxs.begin(), mTxs.end(), [&](const Transaction& tx) { return tx.id() == id; });
}

void TransactionStack::execute_validate(Transaction& tx)
{
  mDocument.execute_validate_forward(tx, false);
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

void TransactionStack::external(const Transaction& tx)
{
  rollback();
  Transaction copy = tx;
  execute_no_error(copy, forward);
}

void TransactionStack::acknowledge(const TxId& id)
{
  if (!mTxs.empty() && mTxs.front().id() == id)
  {
    // Already the base state's next step: it becomes part of it.
    if (mRolledBack)
      execute_no_error(mTxs.front(), forward);
    mTxs.pop_front();
    return;
  }
  rollback();
  const auto it = find(id);
  if (it == mTxs.end())
    return;
  execute_no_error(*it, forward);
  mTxs.erase(it);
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

void TransactionStack::squash(const Transaction& tx, const TxIdRange& range)
{
  const auto in_range = [&](const Transaction& stacked)
  { return stacked.actor() == range.actor && stacked.nbr() > range.nbr_first && stacked.nbr() <= range.nbr_last; };
  const auto first = std::find_if(mTxs.begin(), mTxs.end(),
                                  [&](const Transaction& stacked)
                                  { return stacked.actor() == range.actor && stacked.nbr() == range.nbr_first; });
  if (first == mTxs.end())
    FLIP_FATAL;

  // A contiguous executable run is replaced in place; the document's state is already the squash's.
  auto it = first;
  for (; it != mTxs.end() && it->actor() == range.actor && it->is_executable(); ++it)
  {
    if (it->nbr() != range.nbr_last)
      continue;
    const auto position = mTxs.erase(first, std::next(it));
    if (!tx.empty())
      mTxs.insert(position, tx);
    return;
  }
  if (it == mTxs.end())
  {
    // The last number was never reached: the squash joins in front of the run.
    if (!tx.empty())
      mTxs.insert(first, tx);
    return;
  }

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
