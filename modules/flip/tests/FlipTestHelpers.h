#pragma once

// Session data for the tests of its byte form and of the transport's
// messages: a session with every section filled, and its bytes.

#include "BackEndTreeHelpers.h"
#include "flip/DataConsumerMemory.h"
#include "flip/SessionData.h"

#include <vector>

namespace flip_test
{

inline std::vector<uint8_t> bytesOf(const flip::SessionData& session)
{
  std::vector<uint8_t> bytes;
  flip::DataConsumerMemory consumer(bytes);
  session.write(consumer);
  return bytes;
}

// A labelled transaction changing one integer.
inline flip::Transaction labelledTransaction()
{
  flip::Transaction tx(3, 4, 11);
  tx.push_int64_set(flip::Ref::make(3, 4, 2), flip::Opcode::in_undo, 1, 2);
  tx.impl_use_metadata_map()["label"] = "Move";
  return tx;
}

// A session with a random tree, two last refs, ids of two actors and two transactions.
inline flip::SessionData fullSession()
{
  flip::SessionData session;
  session.tree = RandomTrees(7).make(3);
  collectNames(session.tree);
  session.last_refs.update(flip::Ref::make(3, 4, 1025));
  session.last_refs.update(flip::Ref::make(3, 5, 1));
  session.last_tx_ids.update(flip::TxId(3, 4, 12));
  session.last_tx_ids.update(flip::TxId(8, 1, 2));
  flip::Transaction second(3, 4, 12);
  second.push_bool_set(flip::Ref::make(3, 4, 3), 0, false, true);
  session.transactions = {labelledTransaction(), second};
  return session;
}

} // namespace flip_test
