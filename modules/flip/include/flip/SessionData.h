#pragma once

// A complete snapshot of a document for another instance of it: the tree, the
// highest identity counts and transaction numbers in use per user and actor,
// and the own transactions the server has not confirmed yet. A document
// stores and loads one; a server hands one to every client that connects.
//
// The byte form comes from peers and files: `read` answers false on anything
// it cannot take and then leaves the session as it was.

#include "flip/BackEndIR.h"
#include "flip/Transaction.h"
#include "flip/detail/LastRefs.h"
#include "flip/detail/LastTxIds.h"

#include <list>

namespace flip
{

class DataConsumerBase;
class DataProviderBase;

class SessionData
{
public:
  SessionData() = default;
  virtual ~SessionData() = default;
  SessionData(const SessionData&) = default;
  SessionData(SessionData&&) = default;
  SessionData& operator=(const SessionData&) = default;
  SessionData& operator=(SessionData&&) = default;

  // "joy!" "flss", then the sections "beir", "rids", "tids" and "pend", then "end!".
  void write(DataConsumerBase& consumer) const;
  // True when the end tag was reached. Sections come in any order, any number
  // of times; an unknown four-byte tag is skipped. On false the session and
  // the provider's position are as they were.
  bool read(DataProviderBase& provider);

  // One section each, without its tag: a count, then the records.
  void write_last_refs(DataConsumerBase& consumer) const;
  void write_last_tx_ids(DataConsumerBase& consumer) const;
  void write_pending_txs(DataConsumerBase& consumer) const;

  // These throw std::runtime_error on malformed input.
  void read_header(DataProviderBase& provider);
  void read_last_refs(DataProviderBase& provider);
  void read_last_tx_ids(DataProviderBase& provider);
  void read_pending_txs(DataProviderBase& provider);

  BackEndIR tree;
  LastRefs last_refs;
  LastTxIds last_tx_ids;
  std::list<Transaction> transactions;
};

} // namespace flip
