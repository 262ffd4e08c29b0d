#pragma once

// A document with observers: one main observer given at construction, called
// first, and any number of dynamic observers, called after it in the order of
// their addresses. The main observer sees the whole tree as added when the
// document is made and as removed when it goes; a dynamic observer sees it as
// added when attached and as removed when detached.

#include "flip/DocumentObserver.h"
#include "flip/detail/DocumentBase.h"

#include <cstdint>
#include <set>

namespace flip
{

class Document : public DocumentBase
{
public:
  static DocumentObserverVoid _observer_void;

  Document(const DataModelBase& data_model, DocumentObserverBase& observer, DocumentValidatorBase& validator,
           uint64_t user, uint32_t actor_first, uint32_t actor_second);
  Document(const DataModelBase& data_model, DocumentObserverBase& observer, uint64_t user, uint32_t actor_first,
           uint32_t actor_second);
  Document(const DataModelBase& data_model, DocumentValidatorBase& validator, uint64_t user, uint32_t actor_first,
           uint32_t actor_second);
  Document(const DataModelBase& data_model, uint64_t user, uint32_t actor_first, uint32_t actor_second);
  ~Document() override;

  void impl_add(DocumentObserverBase& observer);
  void impl_remove(DocumentObserverBase& observer);

  DocumentObserverBase* current_observer() const override { return mCurrentObserver; }
  bool current_observer_attaching() const override { return mAttaching; }
  bool current_observer_detaching() const override { return mDetaching; }
  void do_notify_observer() override;
  void call_dynamic_observers();
  void call_observer(DocumentObserverBase& observer);

private:
  DocumentObserverBase& mObserver;
  std::set<DocumentObserverBase*> mDynamicObservers;
  bool mDynamicObserversCalled = false;
  DocumentObserverBase* mCurrentObserver = nullptr;
  bool mAttaching = false;
  bool mDetaching = false;
};

} // namespace flip
