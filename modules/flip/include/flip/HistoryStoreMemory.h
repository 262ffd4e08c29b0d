#pragma once

// The undo history of a document kept in memory: undo steps, then redo steps
// from the first redo position on. The history that owns the store drives
// every change of the list and of the boundary; the store has no undo logic.

#include "flip/Transaction.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <list>
#include <string>

namespace flip
{

class HistoryStoreMemory
{
public:
  using Transactions = std::list<Transaction>;
  using iterator = Transactions::iterator;
  using const_iterator = Transactions::const_iterator;

  explicit HistoryStoreMemory(const std::string& version) : mVersion(version) {}
  virtual ~HistoryStoreMemory() = default;
  HistoryStoreMemory(const HistoryStoreMemory&) = delete;
  HistoryStoreMemory& operator=(const HistoryStoreMemory&) = delete;

  std::string version() const { return mVersion; }
  // Applies at the next push.
  void set_max_size(size_t max_size) { mMaxSize = max_size; }

  iterator begin() { return mTransactions.begin(); }
  iterator end() { return mTransactions.end(); }
  const_iterator begin() const { return mTransactions.begin(); }
  const_iterator end() const { return mTransactions.end(); }

  // The newest undo step, or the end when there is none.
  iterator last_undo() { return mFirstRedo == mTransactions.begin() ? mTransactions.end() : std::prev(mFirstRedo); }
  const_iterator last_undo() const
  {
    return mFirstRedo == mTransactions.begin() ? mTransactions.cend() : std::prev(const_iterator(mFirstRedo));
  }
  iterator first_redo() { return mFirstRedo; }
  const_iterator first_redo() const { return mFirstRedo; }
  void set_first_redo(iterator position) { mFirstRedo = position; }

  // Appends, then drops the oldest while there are more than the maximum size.
  void push(Transaction tx)
  {
    mTransactions.push_back(std::move(tx));
    while (mTransactions.size() > mMaxSize)
      mTransactions.pop_front();
  }

  // Does not move the first redo position.
  void erase(iterator position) { mTransactions.erase(position); }

  void clear()
  {
    mTransactions.clear();
    mFirstRedo = mTransactions.end();
  }

private:
  size_t mMaxSize = std::numeric_limits<size_t>::max();
  Transactions mTransactions;
  iterator mFirstRedo = mTransactions.end();
  std::string mVersion;
};

} // namespace flip
