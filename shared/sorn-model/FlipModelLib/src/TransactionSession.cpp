#include "vantrel/flip_model/TransactionSession.h"

#include "flip/Object.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/TransactionHub.h"

#include <algorithm>
#include <utility>

namespace vantrel::flip_model
{

namespace detail
{

class TransactionSessionImplBase
{
public:
  TransactionSessionImplBase(TransactionHub& hub, TransactionSession::UndoStepCreatedSignal& signal)
      : mTxHub(hub), mSignal(signal)
  {
  }
  virtual ~TransactionSessionImplBase() = default;
  TransactionSessionImplBase(const TransactionSessionImplBase&) = delete;
  TransactionSessionImplBase& operator=(const TransactionSessionImplBase&) = delete;

  virtual TransactionSession::Type type() const = 0;
  virtual void beginChange() = 0;
  virtual void endChange(const TransactionSession::Title& title) = 0;

  // Takes the session's step back when it is still the last undo step.
  void abortSession()
  {
    if (!isLastUndoInHistoryOurs())
      return;
    const auto step = history().last_undo();
    flip::Transaction tx = *step;
    document().execute_backward(tx, true);
    history().erase(step);
    mTxHub.commitWithoutUndoStep();
  }

  void abortChange() { document().revert(); }

  bool isLastUndoInHistoryOurs() const
  {
    const auto last = mTxHub.mHistory.last_undo();
    return last != mTxHub.mHistory.end() && last->id() == mStepId;
  }

  int32_t mUseCount = 0;
  int32_t mMaxUseCount = 0;

protected:
  static std::string titleOf(const TransactionSession::Title& title)
  {
    if (const auto* text = std::get_if<std::string>(&title))
      return *text;
    return std::get<std::function<std::string()>>(title)();
  }

  TransactionHub::History& history() { return mTxHub.mHistory; }
  flip::DocumentBase& document() { return mTxHub.mDocument; }
  flip::Transaction commitAndPush() { return mTxHub.commitAndPush(); }
  void emitUndoStepCreated(const flip::Transaction& step) { mTxHub.mUndoStepCreatedSignal(step.label()); }

  // Executes the session's step backward: the document holds the state
  // before it again, as a pending change.
  void rollBackStep()
  {
    flip::Transaction step = *history().last_undo();
    const bool ok = document().execute_backward(step, true);
    VANTREL_MODEL_ASSERT(ok);
  }

  TransactionHub& mTxHub;
  TransactionSession::UndoStepCreatedSignal& mSignal;
  flip::TxId mStepId;
};

class TransactionSessionImplRollback : public TransactionSessionImplBase
{
public:
  using TransactionSessionImplBase::TransactionSessionImplBase;

  TransactionSession::Type type() const override { return TransactionSession::Type::rollback; }

  void beginChange() override
  {
    VANTREL_MODEL_ASSERT(mTxHub.isDocumentClean());
    if (isLastUndoInHistoryOurs())
      rollBackStep();
    else
      mStepId = flip::TxId();
  }

  void endChange(const TransactionSession::Title& title) override
  {
    // Observers and peers see the change from the last result straight to
    // the new one; nothing enters the history yet.
    flip::Transaction tx = commitAndPush();
    if (tx.empty())
      return;
    const std::string titleStr = titleOf(title);

    // Back to the state before the session's step, to record the whole edit.
    document().execute_backward(tx, false);
    const bool ours = isLastUndoInHistoryOurs();
    if (ours)
      rollBackStep();
    flip::Transaction step = mTxHub.makeTransaction();
    document().root().make(step);
    step.invert_inplace();
    step.impl_use_metadata_map()[flip::Transaction::key_label] = titleStr;
    document().revert();

    if (!step.has_opcode_in_undo())
    {
      // The edit came back to where the gesture started.
      if (ours)
      {
        history().erase(history().last_undo());
        mStepId = flip::TxId();
      }
      return;
    }
    if (ours)
    {
      VANTREL_MODEL_ASSERT(!mTxHub.isLastUndoStepBlocked());
      history().replace(history().last_undo(), step);
    }
    else
    {
      history().add_undo_step(step);
      emitUndoStepCreated(step);
    }
    mStepId = step.id();
    mSignal(step);
  }
};

class TransactionSessionImplDirect : public TransactionSessionImplBase
{
public:
  using TransactionSessionImplBase::TransactionSessionImplBase;

  TransactionSession::Type type() const override { return TransactionSession::Type::direct; }

  void beginChange() override { VANTREL_MODEL_ASSERT(mTxHub.isDocumentClean()); }

  void endChange(const TransactionSession::Title& title) override
  {
    const std::string titleStr = titleOf(title);
    VANTREL_MODEL_ASSERT(!titleStr.empty());
    const auto tx = isLastUndoInHistoryOurs() ? mTxHub.amendLastCommit(titleStr) : mTxHub.commit(titleStr);
    if (!tx)
    {
      mStepId = flip::TxId();
      return;
    }
    mStepId = tx->id();
    mSignal(*tx);
  }
};

} // namespace detail

TransactionSession::TransactionSession() : mSignal(std::make_unique<UndoStepCreatedSignal>()) {}

TransactionSession::~TransactionSession() = default;

TransactionSession::TransactionSession(TransactionSession&& other) noexcept
    : mSignal(std::move(other.mSignal)), mpImpl(std::move(other.mpImpl)),
      mIsInChange(std::exchange(other.mIsInChange, false))
{
}

TransactionSession& TransactionSession::operator=(TransactionSession&& other) noexcept
{
  if (this == &other)
    return *this;
  mpImpl.reset();
  mSignal.reset();
  mSignal = std::move(other.mSignal);
  mpImpl = std::move(other.mpImpl);
  mIsInChange = std::exchange(other.mIsInChange, false);
  return *this;
}

TransactionSession::UndoStepCreatedSignal& TransactionSession::signal()
{
  // A moved-from session that is used again gets a signal of its own.
  if (mSignal == nullptr)
    mSignal = std::make_unique<UndoStepCreatedSignal>();
  return *mSignal;
}

void TransactionSession::begin(TransactionHub& hub, Type type)
{
  if (mpImpl != nullptr)
  {
    VANTREL_MODEL_ASSERT(mpImpl->type() == type);
  }
  else if (type == Type::direct)
  {
    mpImpl = std::make_unique<detail::TransactionSessionImplDirect>(hub, signal());
  }
  else
  {
    mpImpl = std::make_unique<detail::TransactionSessionImplRollback>(hub, signal());
  }
  ++mpImpl->mUseCount;
  mpImpl->mMaxUseCount = std::max(mpImpl->mMaxUseCount, mpImpl->mUseCount);
}

void TransactionSession::end()
{
  VANTREL_MODEL_ASSERT(mpImpl != nullptr);
  VANTREL_MODEL_ASSERT(!mIsInChange);
  if (--mpImpl->mUseCount == 0)
    mpImpl.reset();
}

void TransactionSession::abortSession()
{
  VANTREL_MODEL_ASSERT(mpImpl != nullptr);
  VANTREL_MODEL_ASSERT(!mIsInChange);
  if (--mpImpl->mUseCount > 0)
    return;
  mpImpl->abortSession();
  mpImpl.reset();
}

bool TransactionSession::isActive() const
{
  return mpImpl != nullptr;
}

unsigned TransactionSession::maxUseCount() const
{
  return mpImpl != nullptr ? static_cast<unsigned>(mpImpl->mMaxUseCount) : 0u;
}

bool TransactionSession::isLastUndoInHistoryOurs() const
{
  return mpImpl != nullptr && mpImpl->isLastUndoInHistoryOurs();
}

ScopedConnection TransactionSession::connectToUndoStepCreatedSignal(std::function<void(const flip::Transaction&)> slot)
{
  return signal().connect(std::move(slot));
}

void TransactionSession::beginChange()
{
  VANTREL_MODEL_ASSERT(!mIsInChange);
  VANTREL_MODEL_ASSERT(mpImpl != nullptr);
  mIsInChange = true;
  mpImpl->beginChange();
}

void TransactionSession::endChange(const Title& title)
{
  VANTREL_MODEL_ASSERT(mIsInChange);
  mpImpl->endChange(title);
  mIsInChange = false;
}

void TransactionSession::abortChange()
{
  VANTREL_MODEL_ASSERT(mIsInChange);
  mpImpl->abortChange();
  mIsInChange = false;
}

void TransactionSession::change(const Title& title, const std::function<void()>& edit)
{
  beginChange();
  try
  {
    edit();
  }
  catch (const std::exception&)
  {
    abortChange();
    throw;
  }
  endChange(title);
}

} // namespace vantrel::flip_model
