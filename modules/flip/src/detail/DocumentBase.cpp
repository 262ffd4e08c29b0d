#include "flip/detail/DocumentBase.h"

#include "detail/SpecsCheck.h"
#include "detail/WireLog.h"
#include "flip/Object.h"
#include "flip/SessionData.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/DataModelBase.h"

#include <algorithm>
#include <utility>

namespace flip
{

DocumentValidatorVoid DocumentBase::_validator_void;

DocumentBase::DocumentBase(const DataModelBase& data_model, DocumentValidatorBase& validator, uint64_t user,
                           uint64_t actor)
    : mDataModel(data_model), mValidator(validator), mUser(user), mActor(actor), mRefAllocator(user, actor),
      mLastTxIds(user, actor)
{
  Type* root = mDataModel.get_root_class().impl_create(*this, Ref::root);
  mRoot = dynamic_cast<Object*>(root);
  FLIP_CHECK(mRoot != nullptr);
  mRefAllocator.update_next_ref(Ref::root);
}

DocumentBase::DocumentBase(const DataModelBase& data_model, uint64_t user, uint64_t actor)
    : DocumentBase(data_model, _validator_void, user, actor)
{
}

DocumentBase::~DocumentBase()
{
  mRoot->get_class().impl_release(mRoot, *this);
}

void DocumentBase::check_not_observing() const
{
  if (mObserving)
    FLIP_FATAL;
}

void DocumentBase::set_metadata(const std::string& key, const std::string& value)
{
  check_not_observing();
  mPendingMetadata[key] = value;
}

void DocumentBase::set_label(const std::string& label)
{
  set_metadata(Transaction::key_label, label);
}

Transaction DocumentBase::commit()
{
  check_not_observing();
  validate_observe();
  Transaction tx = make_tx();
  synchronize();
  return tx;
}

Transaction DocumentBase::commit(const std::string& label)
{
  set_label(label);
  return commit();
}

void DocumentBase::commit_no_tx()
{
  check_not_observing();
  validate_observe();
  // The carrier still sees the change.
  if (has_carrier())
    make_tx();
  else
    mPendingMetadata.clear();
  synchronize();
}

void DocumentBase::revert()
{
  check_not_observing();
  mPendingMetadata.clear();
  mRoot->revert();
  synchronize();
}

bool DocumentBase::has_uncommitted_changes() const
{
  return mRoot->impl_get_total_modification_cnt() != 0;
}

void DocumentBase::validate_observe()
{
  if (!mRoot->impl_validate() || !mValidator.notify_validate(mUser, *mRoot))
  {
    revert();
    detail::refuse("void flip::DocumentBase::validate_observe()");
  }
  mController = mUndoExecuted ? Controller::undo : Controller::self;
  mUndoExecuted = false;
  notify_observer();
}

void DocumentBase::notify_observer()
{
  ScopeGuard guard(
      [this]
      {
        mObserving = false;
        mController = Controller::none;
      });
  if (!mRoot->changed())
    return;
  mObserving = true;
  do_notify_observer();
}

Transaction DocumentBase::make_tx()
{
  Transaction tx(mLastTxIds.generate());
  tx.impl_use_metadata_map().swap(mPendingMetadata);
  mPendingMetadata.clear();
  mRoot->make(tx);
  // An empty commit does not use up a number.
  if (tx.empty())
    mLastTxIds.give_back(tx.id());
  else if (has_carrier())
  {
    mPushList.push_back(tx);
    mTxStack.push_local(tx, true);
    carrier().commit(tx);
  }
  call_specs_check();
  return tx;
}

void DocumentBase::synchronize()
{
  mRoot->impl_synchronize();
}

void DocumentBase::call_specs_check() const
{
  specs_check_tx_push_stack(mPushList, mTxStack.get());
}

Transaction DocumentBase::squash()
{
  check_not_observing();
  if (mPushList.size() == 1)
    return mPushList.front();
  if (mPushList.empty())
    return Transaction();

  AutoStash stash(*this);
  uint64_t first = mPushList.front().nbr();
  uint64_t last = first;
  for (auto it = mPushList.rbegin(); it != mPushList.rend(); ++it)
  {
    it->execute(*this, mValidator, backward, 0);
    first = std::min(first, it->nbr());
    last = std::max(last, it->nbr());
  }
  // The document holds the state before the oldest transaction and its
  // reference state is the one after the newest: the changes made lead back.
  Transaction tx(mLastTxIds.generate());
  tx.impl_use_metadata_map().swap(mPendingMetadata);
  mPendingMetadata.clear();
  mRoot->make(tx);
  tx.invert_direction();
  mRoot->revert();
  mPushList.clear();
  if (!tx.empty())
    mPushList.push_back(tx);
  const TxIdRange range(mUser, mActor, first, last);
  // The stack holds every transaction of the push list: a refusal is a fault of the document's own.
  if (!mTxStack.squash(tx, range))
    FLIP_FATAL;
  if (has_carrier())
    carrier().squash(range, tx);
  call_specs_check();
  validate_observe();
  synchronize();
  return tx;
}

bool DocumentBase::execute(Transaction& tx, Direction direction, bool correct, bool undo, bool no_error, bool validate)
{
  check_not_observing();
  mUndoExecuted = mUndoExecuted || undo;
  const uint8_t flags = (undo ? ExecFlags::undo_mode : 0) | (correct ? ExecFlags::correct : 0)
                        | (validate ? ExecFlags::validate : 0) | (no_error ? ExecFlags::no_error : 0);
  return tx.execute(*this, mValidator, direction, flags);
}

bool DocumentBase::execute_forward(Transaction& tx, bool undo)
{
  return execute(tx, forward, false, undo, false, false);
}

bool DocumentBase::execute_backward(Transaction& tx, bool undo)
{
  return execute(tx, backward, false, undo, false, false);
}

bool DocumentBase::execute_correct_forward(Transaction& tx, bool undo)
{
  return execute(tx, forward, true, undo, false, false);
}

bool DocumentBase::execute_correct_backward(Transaction& tx, bool undo)
{
  return execute(tx, backward, true, undo, false, false);
}

bool DocumentBase::execute_validate_forward(Transaction& tx, bool undo)
{
  return execute(tx, forward, false, undo, false, true);
}

bool DocumentBase::execute_validate_backward(Transaction& tx, bool undo)
{
  return execute(tx, backward, false, undo, false, true);
}

bool DocumentBase::impl_execute_no_error(Transaction& tx, Direction direction)
{
  check_not_observing();
  return tx.execute(*this, mValidator, direction, ExecFlags::validate | ExecFlags::no_error);
}

SessionData DocumentBase::store()
{
  AutoStash stash(*this);
  SessionData session;
  session.tree = write();
  session.last_refs = mRefAllocator.get_last_refs();
  session.last_tx_ids = mLastTxIds;
  session.transactions = mTxStack.get();
  return session;
}

void DocumentBase::load(const SessionData& session)
{
  if (session.tree.empty())
    return;
  check_not_observing();
  read(session.tree);
  update_last_refs(session);
  update_last_tx_ids(session);
  mTxStack.load(session.transactions);
  for (const Transaction& tx : session.transactions)
    if (tx.user() == mUser && tx.actor() == mActor)
      mPushList.push_back(tx);
  call_specs_check();
  validate_observe();
  synchronize();
}

void DocumentBase::update_last_refs(const SessionData& session)
{
  for (const Ref& ref : session.last_refs.get())
    mRefAllocator.update_next_ref(ref);
}

void DocumentBase::update_last_tx_ids(const SessionData& session)
{
  mLastTxIds.merge(session.last_tx_ids);
}

void DocumentBase::push()
{
  check_not_observing();
  if (has_carrier())
    for (const Transaction& tx : mPushList)
      carrier().push(tx);
  mPushList.clear();
}

void DocumentBase::pull(PullMode mode)
{
  check_not_observing();
  if (mPullStack.empty())
    return;
  using Notification = PullStack::ObserverNotificationMode;
  Notification notification;
  switch (mode)
  {
  case PullMode::batch:
    notification = Notification::batch;
    break;
  case PullMode::discrete:
    notification = Notification::discrete;
    break;
  case PullMode::combined:
    notification = Notification::combined;
    break;
  default:
    return;
  }
  try
  {
    AutoStash stash(*this);
    mPullStack.process(notification);
  }
  catch (...)
  {
    report_refusals();
    throw;
  }
  report_refusals();
}

void DocumentBase::listen_refusal(std::function<void(const Refusal&)> callable)
{
  mRefusalListener = std::move(callable);
}

void DocumentBase::report_refusals()
{
  const std::list<Refusal> refusals = std::exchange(mRefusals, {});
  if (mRefusalListener)
    for (const Refusal& refusal : refusals)
      mRefusalListener(refusal);
}

void DocumentBase::signal(const SignalData& signal)
{
  if (has_carrier())
    carrier().signal(signal);
  process_signal(signal);
}

void DocumentBase::carrier_receive_session(const SessionData& session)
{
  mPullStack.push_session(session);
}

void DocumentBase::carrier_receive_beir(const BackEndIR& tree)
{
  mPullStack.push_beir(tree);
}

void DocumentBase::carrier_receive_tx_local(const Transaction& tx)
{
  // The echo of an own transaction.
  if (tx.user() == mUser && tx.actor() == mActor)
    return;
  mPullStack.push_tx_local(tx);
}

void DocumentBase::carrier_receive_tx_squash(const TxIdRange& range, const Transaction& tx)
{
  if (tx.user() == mUser && tx.actor() == mActor)
    return;
  mPullStack.push_tx_squash(range, tx);
}

void DocumentBase::carrier_receive_tx_ext(const Transaction& tx)
{
  mPullStack.push_tx_ext(tx);
}

void DocumentBase::carrier_receive_tx_ack(const TxId& id)
{
  mPullStack.push_tx_ack(id);
}

void DocumentBase::carrier_receive_tx_deny(const TxId& id)
{
  mPullStack.push_tx_deny(id);
}

void DocumentBase::carrier_receive_signal(const SignalData& signal)
{
  mPullStack.push_signal(signal);
}

void DocumentBase::process_session(const SessionData& session)
{
  call_specs_check();
  std::list<Transaction> own = mTxStack.load();
  LastTxIds known;
  known.merge(session.last_tx_ids);
  const uint64_t last_known = known.get(mUser, mActor);
  update_last_refs(session);
  update_last_tx_ids(session);
  check_not_observing();
  read(session.tree);
  mPushList.clear();
  // The server's tree holds the own transactions it knows; the others go again.
  for (const Transaction& tx : own)
  {
    if (tx.user() != mUser || tx.actor() != mActor)
      continue;
    if (tx.nbr() > last_known)
      mPushList.push_back(tx);
    else
      mTxStack.drop(tx.id());
  }
  mController = Controller::read_session;
  call_specs_check();
}

void DocumentBase::process_beir(const BackEndIR& tree)
{
  call_specs_check();
  mTxStack.reset();
  mPushList.clear();
  check_not_observing();
  read(tree);
  mController = Controller::read_tree;
  call_specs_check();
}

void DocumentBase::process_tx_local(const Transaction& tx)
{
  mLastTxIds.update(tx.id());
  mTxStack.push_local(tx, false);
  mController = Controller::tx_local;
  call_specs_check();
}

void DocumentBase::process_tx_squash(const TxIdRange& range, const Transaction& tx)
{
  if (mTxStack.squash(tx, range))
    mLastTxIds.update(tx.id());
  else
    mRefusals.push_back({PullStack::Elem::Type::tx_squash, tx.id()});
  mController = Controller::tx_squash;
  call_specs_check();
}

void DocumentBase::process_tx_ext(const Transaction& tx)
{
  if (mTxStack.external(tx))
    mLastTxIds.update(tx.id());
  else
    mRefusals.push_back({PullStack::Elem::Type::tx_ext, tx.id()});
  mController = Controller::tx_external;
  call_specs_check();
}

void DocumentBase::erase_from_push_list(const TxId& id)
{
  mPushList.remove_if([&](const Transaction& tx) { return tx.id() == id; });
}

void DocumentBase::process_tx_ack(const TxId& id)
{
  if (mTxStack.acknowledge(id))
    erase_from_push_list(id);
  else
    mRefusals.push_back({PullStack::Elem::Type::tx_ack, id});
  mController = Controller::tx_ack;
  call_specs_check();
}

void DocumentBase::process_tx_deny(const TxId& id)
{
  mTxStack.deny(id);
  erase_from_push_list(id);
  mController = Controller::tx_deny;
  call_specs_check();
}

void DocumentBase::process_signal(const SignalData& signal)
{
  auto* object = dynamic_cast<Object*>(mRefAllocator.get(signal.ref));
  if (object == nullptr)
    return;
  const uint32_t type_id = object->get_class().type_id(mDataModel);
  if (type_id != signal.type_id)
  {
    detail::log_signal_class_mismatch(signal, type_id);
    return;
  }
  object->impl_receive_signal(signal.type, signal.data);
}

void DocumentBase::process_notify_observer()
{
  mTxStack.finish();
  call_specs_check();
  notify_observer();
  synchronize();
}

BackEndIR DocumentBase::write() const
{
  BackEndIR tree;
  tree.write(*this);
  return tree;
}

void DocumentBase::read(BackEndIR& tree)
{
  check_not_observing();
  tree.read(*this);
}

void DocumentBase::read(const BackEndIR& tree)
{
  BackEndIR bound(tree);
  read(bound);
}

std::list<Transaction> DocumentBase::take_unrestored_stashes()
{
  return std::exchange(mUnrestoredStashes, {});
}

DocumentBase::ImplScopedController::ImplScopedController(DocumentBase& document, Controller controller)
    : mDocument(document)
{
  mDocument.mObserving = true;
  mDocument.mController = controller;
}

DocumentBase::ImplScopedController::~ImplScopedController()
{
  mDocument.mObserving = false;
  mDocument.mController = Controller::none;
}

DocumentBase::AutoStash::AutoStash(DocumentBase& document) : mDocument(document)
{
  if (!document.has_uncommitted_changes())
    return;
  mStashed = true;
  mMetadata.swap(document.mPendingMetadata);
  document.mRoot->make(mTx);
  document.mRoot->revert();
  document.synchronize();
}

DocumentBase::AutoStash::~AutoStash()
{
  if (!mStashed)
    return;
  if (!restore())
    mDocument.mUnrestoredStashes.push_back(take());
}

bool DocumentBase::AutoStash::restore()
{
  if (!mStashed)
    return true;
  mDocument.check_not_observing();
  if (!mTx.execute(mDocument, mDocument.mValidator, forward, 0))
    return false;
  mMetadata.swap(mDocument.mPendingMetadata);
  mStashed = false;
  return true;
}

Transaction DocumentBase::AutoStash::take()
{
  Transaction tx = std::move(mTx);
  tx.impl_use_metadata_map().swap(mMetadata);
  mTx = Transaction();
  mMetadata.clear();
  mStashed = false;
  return tx;
}

} // namespace flip
