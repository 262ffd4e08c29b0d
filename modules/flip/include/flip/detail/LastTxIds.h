#pragma once

// The numbering of one document's transactions and the last number met from
// every user and actor, the own pair included.

#include "flip/Transaction.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace flip
{

class LastTxIds
{
public:
  LastTxIds() = default;
  LastTxIds(uint64_t user, uint64_t actor) : mUser(user), mActor(actor) {}
  virtual ~LastTxIds() = default;
  LastTxIds(const LastTxIds&) = default;
  // Assignment takes the other's record of numbers met, never its own pair.
  LastTxIds& operator=(const LastTxIds& other);
  LastTxIds& operator=(LastTxIds&& other);

  // A fresh id of the own pair.
  TxId generate();
  // Hands back the last generated number; the next `generate` gives it again.
  void give_back(const TxId& id);
  // Records a number met; true when the record changed.
  bool update(const TxId& id);
  uint64_t get(uint64_t user, uint64_t actor) const;
  std::set<TxId> get() const;
  void merge(const LastTxIds& other);

private:
  uint64_t mUser = 0;
  uint64_t mActor = 0;
  uint64_t mLastNbr = 0;
  std::map<std::pair<uint64_t, uint64_t>, uint64_t> mOthers;
};

} // namespace flip
