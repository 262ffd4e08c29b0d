#include "flip/Document.h"

#include "detail/SpecsCheck.h"
#include "flip/Object.h"

namespace flip
{

DocumentObserverVoid Document::_observer_void;

Document::Document(const DataModelBase& data_model, DocumentObserverBase& observer, DocumentValidatorBase& validator,
                   uint64_t user, uint32_t actor_first, uint32_t actor_second)
    : DocumentBase(data_model, validator, user, Ref::make_actor(actor_first, actor_second)), mObserver(observer)
{
  root().impl_add();
  ScopeActivate attaching(mAttaching);
  ScopeGuard guard([this] { mAttaching = false; });
  commit_no_tx();
}

Document::Document(const DataModelBase& data_model, DocumentObserverBase& observer, uint64_t user, uint32_t actor_first,
                   uint32_t actor_second)
    : Document(data_model, observer, _validator_void, user, actor_first, actor_second)
{
}

Document::Document(const DataModelBase& data_model, DocumentValidatorBase& validator, uint64_t user,
                   uint32_t actor_first, uint32_t actor_second)
    : Document(data_model, _observer_void, validator, user, actor_first, actor_second)
{
}

Document::Document(const DataModelBase& data_model, uint64_t user, uint32_t actor_first, uint32_t actor_second)
    : Document(data_model, _observer_void, _validator_void, user, actor_first, actor_second)
{
}

Document::~Document()
{
  root().impl_reset();
  root().impl_remove();
  mDetaching = true;
  commit_no_tx();
  mDetaching = false;
  mDynamicObservers.clear();
}

void Document::do_notify_observer()
{
  ScopeGuard guard(
      [this]
      {
        mAttaching = false;
        mDetaching = false;
      });
  mDynamicObserversCalled = false;
  call_observer(mObserver);
  if (!mDynamicObserversCalled)
    call_dynamic_observers();
}

void Document::call_dynamic_observers()
{
  for (DocumentObserverBase* observer : mDynamicObservers)
    call_observer(*observer);
  mDynamicObserversCalled = true;
}

void Document::call_observer(DocumentObserverBase& observer)
{
  ScopeGuard guard([this] { mCurrentObserver = nullptr; });
  mCurrentObserver = &observer;
  observer.notify_document_changed(root());
}

void Document::impl_add(DocumentObserverBase& observer)
{
  ScopeActivate attaching(mAttaching);
  ScopeGuard guard([this] { mAttaching = false; });
  call_observer(observer);
  mDynamicObservers.insert(&observer);
}

void Document::impl_remove(DocumentObserverBase& observer)
{
  mDynamicObservers.erase(&observer);
  ScopeActivate detaching(mDetaching);
  ScopeGuard guard([this] { mDetaching = false; });
  call_observer(observer);
}

} // namespace flip
