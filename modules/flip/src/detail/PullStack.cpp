#include "flip/detail/PullStack.h"

#include "detail/SpecsCheck.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

namespace flip
{

PullStack::Elem& PullStack::push(Elem::Type type)
{
  Elem& elem = mElems.emplace_back();
  elem.type = type;
  return elem;
}

void PullStack::push_session(const SessionData& session)
{
  push(Elem::Type::session).session = session;
}

void PullStack::push_beir(const BackEndIR& tree)
{
  push(Elem::Type::beir).beir = tree;
}

void PullStack::push_tx_local(const Transaction& tx)
{
  push(Elem::Type::tx_local).tx = tx;
}

void PullStack::push_tx_squash(const TxIdRange& range, const Transaction& tx)
{
  Elem& elem = push(Elem::Type::tx_squash);
  elem.range = range;
  elem.tx = tx;
}

void PullStack::push_tx_ext(const Transaction& tx)
{
  push(Elem::Type::tx_ext).tx = tx;
}

void PullStack::push_tx_ack(const TxId& id)
{
  push(Elem::Type::tx_ack).tx_id = id;
}

void PullStack::push_tx_deny(const TxId& id)
{
  push(Elem::Type::tx_deny).tx_id = id;
}

void PullStack::push_signal(const SignalData& signal)
{
  push(Elem::Type::signal).signal = signal;
}

void PullStack::process(ObserverNotificationMode mode)
{
  if (mProcessing)
    FLIP_FATAL;
  if (mElems.empty())
    return;
  mProcessing = true;
  // Whatever happens, every event is gone afterwards.
  ScopeGuard guard(
      [this]
      {
        mElems.clear();
        mProcessing = false;
      });
  switch (mode)
  {
  case ObserverNotificationMode::discrete:
    process_discrete();
    break;
  case ObserverNotificationMode::batch:
    process_batch();
    break;
  case ObserverNotificationMode::combined:
    process_combine();
    break;
  }
}

void PullStack::process(Elem& elem)
{
  switch (elem.type)
  {
  case Elem::Type::none:
    FLIP_FATAL;
  case Elem::Type::session:
    mDocument.process_session(elem.session);
    break;
  case Elem::Type::beir:
    mDocument.process_beir(elem.beir);
    break;
  case Elem::Type::tx_local:
    mDocument.process_tx_local(elem.tx);
    break;
  case Elem::Type::tx_squash:
    mDocument.process_tx_squash(elem.range, elem.tx);
    break;
  case Elem::Type::tx_ext:
    mDocument.process_tx_ext(elem.tx);
    break;
  case Elem::Type::tx_ack:
    mDocument.process_tx_ack(elem.tx_id);
    break;
  case Elem::Type::tx_deny:
    mDocument.process_tx_deny(elem.tx_id);
    break;
  case Elem::Type::signal:
    mDocument.process_signal(elem.signal);
    break;
  }
}

void PullStack::process_discrete()
{
  for (Elem& elem : mElems)
  {
    process(elem);
    if (elem.type != Elem::Type::signal)
      mDocument.process_notify_observer();
  }
}

void PullStack::process_batch()
{
  Elem::Type previous = Elem::Type::none;
  for (Elem& elem : mElems)
  {
    if (previous != Elem::Type::none && previous != Elem::Type::signal && previous != elem.type)
      mDocument.process_notify_observer();
    process(elem);
    previous = elem.type;
  }
  if (previous != Elem::Type::none && previous != Elem::Type::signal)
    mDocument.process_notify_observer();
}

void PullStack::process_combine()
{
  bool notify = false;
  for (Elem& elem : mElems)
  {
    process(elem);
    notify = notify || elem.type != Elem::Type::signal;
  }
  if (!notify)
    return;
  mDocument.impl_set_controller(Controller::multiple);
  mDocument.process_notify_observer();
}

} // namespace flip
