#pragma once

// Folds runs of undo steps into single steps with one title. The squasher
// marks the steps it commits (and the steps of the transaction sessions
// connected to it) with its own metadata key, "squash-" and a number unique in
// the process; `squash` merges each run of consecutive marked steps on the
// same side of the redo boundary into its first step. Unmarked steps and the
// marks of other squashers are never touched.
//
// Runs on the document's thread; the hub must outlive the squasher.

#include "flip/Transaction.h"
#include "vantrel/flip_model/SingleThreadSignal.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel::flip_model
{

class TransactionHub;
class TransactionSession;

class UndoSquasher
{
public:
  // Takes a new key; no marks, no connections.
  explicit UndoSquasher(TransactionHub& hub);
  // The same hub, key and marks, without the connections to sessions.
  UndoSquasher(const UndoSquasher& other);
  UndoSquasher& operator=(const UndoSquasher&) = delete;
  // Removes its marks from every step, undo and redo steps alike.
  ~UndoSquasher();

  // Commits on the hub; a step it made is marked.
  std::optional<flip::Transaction> commit(const std::string& title);
  // Marks the hub's last undo step, which must be `tx`.
  void markForSquashing(const flip::Transaction& tx);
  // Merges every run of marked steps into its first step titled `title`; a
  // lone marked step only loses its mark. Clears all marks.
  void squash(const std::string& title);
  // Marks every step the session creates or rewrites from now on.
  void connectTransactionSession(TransactionSession& session);
  // Drops the connections of sessions that are gone.
  void pruneStaleTransactionSessionConnections();

private:
  static std::string nextSquashKey();

  TransactionHub& mTransactionHub;
  std::string mSquashKey;
  bool mHasMarks = false;
  std::vector<ScopedConnection> mSessionConnections;
};

} // namespace vantrel::flip_model
