#include "flip/detail/CarrierBase.h"

#include "flip/detail/Fatal.h"

namespace flip
{

CarrierBase& CarrierListener::carrier() const
{
  if (mCarrier == nullptr)
    FLIP_FATAL;
  return *mCarrier;
}

void CarrierListener::impl_bind(CarrierBase& carrier)
{
  mCarrier = &carrier;
}

void CarrierListener::impl_unbind(CarrierBase& carrier)
{
  if (mCarrier == &carrier)
    mCarrier = nullptr;
}

CarrierBase::CarrierBase(CarrierListener& listener) : mListener(listener)
{
  mListener.impl_bind(*this);
}

CarrierBase::~CarrierBase()
{
  mListener.impl_unbind(*this);
}

void CarrierBase::listen_state_transition(TransitionCallable callable)
{
  mTransition = std::move(callable);
  if (!mTransition)
    return;
  if (mState != State::idle)
    mTransition(Transition::connecting, 0);
  if (mState == State::connected)
    mTransition(Transition::connected, 0);
}

void CarrierBase::listen_client_error(ClientErrorCallable callable)
{
  mClientError = std::move(callable);
}

void CarrierBase::receive_session(const SessionData& session)
{
  mListener.carrier_receive_session(session);
}

void CarrierBase::receive_backend(const BackEndIR& tree)
{
  mListener.carrier_receive_beir(tree);
}

void CarrierBase::receive_tx_local(const Transaction& tx)
{
  mListener.carrier_receive_tx_local(tx);
}

void CarrierBase::receive_tx_squash(const TxIdRange& range, const Transaction& tx)
{
  mListener.carrier_receive_tx_squash(range, tx);
}

void CarrierBase::receive_tx_ext(const Transaction& tx)
{
  mListener.carrier_receive_tx_ext(tx);
}

void CarrierBase::receive_tx_ack(const TxId& id)
{
  mListener.carrier_receive_tx_ack(id);
}

void CarrierBase::receive_tx_deny(const TxId& id)
{
  mListener.carrier_receive_tx_deny(id);
}

void CarrierBase::receive_signal(const SignalData& signal)
{
  mListener.carrier_receive_signal(signal);
}

void CarrierBase::receive_client_error(const ClientError& error)
{
  if (mClientError)
    mClientError(ClientError(error));
}

void CarrierBase::notify_connecting()
{
  mState = State::connecting;
  do_greet(mListener.carrier_user());
  if (mTransition)
    mTransition(Transition::connecting, 0);
}

void CarrierBase::notify_connected()
{
  mState = State::connected;
  if (mTransition)
    mTransition(Transition::connected, 0);
}

void CarrierBase::notify_disconnected(int code)
{
  if (mTransition)
    mTransition(Transition::disconnected, code);
  mState = State::idle;
}

} // namespace flip
