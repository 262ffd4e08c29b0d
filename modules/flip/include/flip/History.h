#pragma once

// The undo history of one document over a store of transactions (used with
// HistoryStoreMemory): undo steps, then redo steps from the first redo
// position on. Undo executes a copy of the last undo step backward, redo a
// copy of the first redo step forward, both in undo mode with correction; the
// stored steps never change by executing them. Every change of the list or of
// the boundary ends with a call of each listener, so a listener can follow
// the undo state; changing a step's metadata calls none.
//
// Used from the document's thread only; no lock. Undoing without an undo step
// or redoing without a redo step is a fatal error.

#include "flip/Transaction.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace flip
{

template <class Store>
class History
{
public:
  using iterator = typename Store::iterator;
  using const_iterator = typename Store::const_iterator;

  // Calls its callback after every change of the history it is registered
  // in, from construction until it is destroyed.
  class Listener
  {
  public:
    Listener(History& history, std::function<void()> callback) : mHistory(history), mCallback(std::move(callback))
    {
      mHistory.mListeners.insert(this);
    }
    ~Listener() { mHistory.mListeners.erase(this); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void operator()() const { mCallback(); }

  private:
    History& mHistory;
    std::function<void()> mCallback;
  };

  // The store is made with `version` (the data model's version) and no size limit.
  History(DocumentBase& document, const std::string& version) : mDocument(document), mStore(version) {}
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  DocumentBase& document() const { return mDocument; }
  const Store& store() const { return mStore; }

  iterator begin() { return mStore.begin(); }
  iterator end() { return mStore.end(); }
  const_iterator begin() const { return mStore.begin(); }
  const_iterator end() const { return mStore.end(); }
  // The newest undo step, or the end when there is none.
  iterator last_undo() { return mStore.last_undo(); }
  const_iterator last_undo() const { return mStore.last_undo(); }
  iterator first_redo() { return mStore.first_redo(); }
  const_iterator first_redo() const { return mStore.first_redo(); }

  // Appends a copy of `tx` as the newest undo step, discarding every redo
  // step one by one first; answers its position. A transaction with no opcode
  // that takes part in undo changes nothing and answers the end.
  iterator add_undo_step(const Transaction& tx)
  {
    if (!tx.has_opcode_in_undo())
      return end();
    while (first_redo() != end())
      erase(first_redo());
    mStore.push(tx);
    mStore.set_first_redo(mStore.end());
    notify();
    return last_undo();
  }

  // Overwrites the step at `position` with `tx` (id, metadata, opcodes and
  // all); an empty `tx` erases the step instead and answers the end.
  iterator replace(iterator position, const Transaction& tx)
  {
    if (tx.empty())
    {
      erase(position);
      return end();
    }
    *position = tx;
    notify();
    return position;
  }

  // Removes the step at `position`; a boundary on it moves to the next step.
  // Answers the position after it.
  iterator erase(iterator position)
  {
    const iterator next = std::next(position);
    if (first_redo() == position)
      mStore.set_first_redo(next);
    mStore.erase(position);
    notify();
    return next;
  }

  // Moves the boundary so that `position` is the first redo step (the end:
  // no redo step).
  void set_first_redo(iterator position)
  {
    mStore.set_first_redo(position);
    notify();
  }

  // Makes the last undo step the first redo step and executes a copy of it
  // backward; answers whether the execution ran.
  bool execute_undo()
  {
    const iterator step = last_undo();
    if (step == end())
      FLIP_FATAL;
    mStore.set_first_redo(step);
    Transaction tx = *step;
    const bool ok = mDocument.execute_correct_backward(tx, true);
    notify();
    return ok;
  }

  // Makes the first redo step the last undo step and executes a copy of it
  // forward; answers whether the execution ran.
  bool execute_redo()
  {
    const iterator step = first_redo();
    if (step == end())
      FLIP_FATAL;
    mStore.set_first_redo(std::next(step));
    Transaction tx = *step;
    const bool ok = mDocument.execute_correct_forward(tx, true);
    notify();
    return ok;
  }

  // Removes every step; nothing happens to an empty history.
  void clear()
  {
    if (begin() == end())
      return;
    mStore.clear();
    mStore.set_first_redo(mStore.end());
    notify();
  }

private:
  void notify()
  {
    // A callback may remove listeners, its own included.
    const std::vector<Listener*> listeners(mListeners.begin(), mListeners.end());
    for (Listener* listener : listeners)
      if (mListeners.count(listener) != 0)
        (*listener)();
  }

  DocumentBase& mDocument;
  Store mStore;
  std::set<Listener*> mListeners;
};

} // namespace flip
