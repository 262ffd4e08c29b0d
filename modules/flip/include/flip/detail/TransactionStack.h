#pragma once

// The document's own transactions that went to the server and were not
// acknowledged yet, oldest first. The document applies its changes at once;
// when a change of another user arrives, the stack takes its own transactions
// back out of the document (rolls back), lets that change apply to the
// server's state and executes its own ones again on top (re-executes). An
// acknowledgement makes a transaction part of the server's state, a denial
// drops it for good. A transaction whose re-execution fails keeps its place,
// marked not executable, and is passed over by later rollbacks.
//
// What the server sends may not fit: a transaction of another user, or an
// acknowledged own one, that does not apply to the rolled-back state, or a
// squash of transactions the stack does not hold. Such an event is refused
// (the answer false): the document and the stack stay as they were, and the
// own transactions go back in with the next re-execution.

#include "flip/Transaction.h"

#include <list>

namespace flip
{

class DocumentBase;

class TransactionStack
{
public:
  explicit TransactionStack(DocumentBase& document) : mDocument(document) {}
  virtual ~TransactionStack() = default;
  TransactionStack(const TransactionStack&) = delete;
  TransactionStack& operator=(const TransactionStack&) = delete;

  // Adds an own transaction; one not executed yet (of another actor of the
  // same user) is executed first, on top of the others.
  void push_local(const Transaction& tx, bool executed);
  void rollback();
  void reexecute();
  // Puts the own transactions back before observers are told.
  void finish();
  // Applies a transaction of another user beneath the own ones; false when it does not apply.
  bool external(const Transaction& tx);
  // Replaces the own transactions of `range` by their squash; false when the
  // stack does not hold the run from the range's first to its last number.
  bool squash(const Transaction& tx, const TxIdRange& range);
  // Makes the transaction part of the base state; false when it does not apply there.
  bool acknowledge(const TxId& id);
  void deny(const TxId& id);
  void drop(const TxId& id);
  // Keeps the transactions of the document's user, any actor.
  void load(const std::list<Transaction>& txs);
  // Rolls back and answers the transactions.
  std::list<Transaction> load();
  std::list<Transaction> get() const { return mTxs; }
  size_t size() const { return mTxs.size(); }
  bool is_rolled_back() const { return mRolledBack; }
  // Forgets every transaction without executing anything.
  void reset();

private:
  using Iterator = std::list<Transaction>::iterator;

  Iterator find(const TxId& id);
  bool execute_validate(Transaction& tx);
  void execute_no_error(Transaction& tx, Direction direction);
  void remove(const TxId& id);

  DocumentBase& mDocument;
  std::list<Transaction> mTxs;
  bool mRolledBack = false;
};

} // namespace flip
