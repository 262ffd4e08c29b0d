#pragma once

// A song document with everything that must come with it: the registry of
// handles that point into it, its observer (registry update, then the
// observer passes), its validator, the transaction hub through which every
// change is committed, a reference resolver and its collaboration. Members
// are made in that order and destroyed in reverse. A new support object holds
// one committed empty root and no undo step; it must be destroyed clean:
// pending changes are logged and then fatal.
//
// Main thread only (the document's thread).

#include "flip/Class.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/ChangeInspection.h"
#include "vantrel/flip_model/Collaboration.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/FlipRefResolver.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/ScopedFlipObserver.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/flip_model/WeakPtrRegistry.h"

#include <cstdint>
#include <functional>

namespace vantrel::flip_model
{

namespace detail
{
// A 32-bit number from the platform's random source ("/dev/urandom").
std::uint32_t drawDocumentUser();

// The actor codes of every song document: "Sorn" and "DocS", big-endian.
constexpr std::uint32_t kDocumentActorFirst = 0x536f726e;
constexpr std::uint32_t kDocumentActorSecond = 0x446f6353;
} // namespace detail

template <class T>
class FDocumentSupport
{
public:
  using UserDraw = std::function<std::uint32_t()>;

  // `drawUser` gives the document's user (tests pass their own).
  explicit FDocumentSupport(const flip::DataModelBase& dataModel, const UserDraw& drawUser = detail::drawDocumentUser)
      : mObserver(
          [this](T& root)
          {
            mHandleRegistry.update();
            processScopedFlipObservers(root);
          }),
        mDocument(dataModel, mObserver, mValidator, drawUser(), detail::kDocumentActorFirst,
                  detail::kDocumentActorSecond),
        mTransactionHub(mDocument), mRefResolver(mDocument), mCollaboration(mDocument)
  {
    resetToEmpty();
    mTransactionHub.commitWithoutUndoStep();
  }

  FDocumentSupport(const FDocumentSupport&) = delete;
  FDocumentSupport& operator=(const FDocumentSupport&) = delete;

  ~FDocumentSupport()
  {
    traceDocumentChanges(root());
    VANTREL_MODEL_ASSERT(!root().changed());
  }

  // The root as a T; a root of another class throws std::bad_cast.
  T& root() { return dynamic_cast<T&>(mDocument.root()); }

  // Makes the root equal to a new T, as an uncommitted change.
  void resetToEmpty()
  {
    T& r = root();
    r.impl_reset();
    T empty;
    empty.impl_set_class(flip::Class<T>::use());
    r.impl_move_assign(std::move(empty));
  }

  WeakPtrRegistry& handleRegistry() { return mHandleRegistry; }
  flip::Document& document() { return mDocument; }
  TransactionHub& transactionHub() { return mTransactionHub; }
  FlipRefResolver& refResolver() { return mRefResolver; }
  Collaboration& collaboration() { return mCollaboration; }

private:
  WeakPtrRegistry mHandleRegistry;
  flip::DocumentObserverLambda<T> mObserver;
  FDocumentValidator mValidator;
  flip::Document mDocument;
  TransactionHub mTransactionHub;
  FlipRefResolver mRefResolver;
  Collaboration mCollaboration;
};

} // namespace vantrel::flip_model
