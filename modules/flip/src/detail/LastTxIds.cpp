#include "flip/detail/LastTxIds.h"

namespace flip
{

LastTxIds& LastTxIds::operator=(const LastTxIds& other)
{
  if (this == &other)
    return *this;
  mOthers.clear();
  merge(other);
  return *this;
}

LastTxIds& LastTxIds::operator=(LastTxIds&& other)
{
  *this = static_cast<const LastTxIds&>(other);
  if (this != &other)
  {
    other.mLastNbr = 0;
    other.mOthers.clear();
  }
  return *this;
}

TxId LastTxIds::generate()
{
  ++mLastNbr;
  mOthers[{mUser, mActor}] = mLastNbr;
  return TxId(mUser, mActor, mLastNbr);
}

void LastTxIds::give_back(const TxId& /*id*/)
{
  --mLastNbr;
}

bool LastTxIds::update(const TxId& id)
{
  if (id.user == mUser && id.actor == mActor && id.nbr > mLastNbr)
    mLastNbr = id.nbr;
  const auto [it, inserted] = mOthers.emplace(std::make_pair(id.user, id.actor), id.nbr);
  if (inserted)
    return true;
  if (it->second < id.nbr)
  {
    it->second = id.nbr;
    return true;
  }
  return false;
}

uint64_t LastTxIds::get(uint64_t user, uint64_t actor) const
{
  if (user == mUser && actor == mActor)
    return mLastNbr;
  const auto it = mOthers.find({user, actor});
  return it == mOthers.end() ? 0 : it->second;
}

std::set<TxId> LastTxIds::get() const
{
  std::set<TxId> ids;
  for (const auto& [pair, nbr] : mOthers)
    ids.insert(TxId(pair.first, pair.second, nbr));
  return ids;
}

void LastTxIds::merge(const LastTxIds& other)
{
  for (const auto& [pair, nbr] : other.mOthers)
    update(TxId(pair.first, pair.second, nbr));
}

} // namespace flip
