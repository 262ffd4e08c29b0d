#include "flip/detail/PortBase.h"

#include "flip/detail/Fatal.h"

namespace flip
{

PortListener& PortBase::listener() const
{
  if (mListener == nullptr)
    FLIP_FATAL;
  return *mListener;
}

void PortBase::greet(const std::string& version, uint64_t user, uint64_t session, const std::string& metadata)
{
  PortListener& bound = listener();
  mVersion = version;
  mUser = user;
  mSession = session;
  mMetadata = metadata;
  bound.port_greet(*this);
}

void PortBase::commit(const Transaction& tx)
{
  listener().port_commit(*this, tx);
}

void PortBase::squash(const TxIdRange& range, const Transaction& tx)
{
  listener().port_squash(*this, range, tx);
}

void PortBase::push(const Transaction& tx)
{
  listener().port_push(*this, tx);
}

void PortBase::signal(const SignalData& signal)
{
  listener().port_signal(*this, signal);
}

} // namespace flip
