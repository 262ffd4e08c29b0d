#pragma once

// A document owns one tree of values under a root object of its data model's
// root class, bound under Ref::root, and the reference allocator of its user
// and actor. Used from one thread.

#include "flip/Ref.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/RefAllocator.h"

#include <cstdint>
#include <memory>

namespace flip
{

class DataModelBase;
class Object;
class Type;

class DocumentBase
{
public:
  DocumentBase(const DataModelBase& data_model, uint64_t user, uint64_t actor);
  DocumentBase(const DocumentBase&) = delete;
  DocumentBase& operator=(const DocumentBase&) = delete;
  virtual ~DocumentBase();

  const DataModelBase& data_model() const { return mDataModel; }
  uint64_t user() const { return mUser; }
  uint64_t actor() const { return mActor; }
  Object& root() { return *mRoot; }
  template <class T>
  T& root()
  {
    return dynamic_cast<T&>(*mRoot);
  }

  // The object of type T bound under `ref`; there must be one.
  template <class T>
  T& object(const Ref& ref)
  {
    auto* object = dynamic_cast<T*>(mRefAllocator.get(ref));
    if (object == nullptr)
      FLIP_FATAL;
    return *object;
  }

  // While set, no value of the document can change.
  bool is_observing() const { return mObserving; }
  virtual bool current_observer_attaching() const { return false; }
  virtual bool current_observer_detaching() const { return false; }

  // Called by a value when it is added, removed or modified.
  void impl_notify_modification() {}
  RefAllocator& impl_ref_allocator() { return mRefAllocator; }

  // Sets the observing flag for its lifetime.
  class ImplScopedController
  {
  public:
    explicit ImplScopedController(DocumentBase& document) : mDocument(document) { mDocument.mObserving = true; }
    ~ImplScopedController() { mDocument.mObserving = false; }
    ImplScopedController(const ImplScopedController&) = delete;
    ImplScopedController& operator=(const ImplScopedController&) = delete;

  private:
    DocumentBase& mDocument;
  };

private:
  const DataModelBase& mDataModel;
  uint64_t mUser;
  uint64_t mActor;
  RefAllocator mRefAllocator;
  Object* mRoot = nullptr;
  bool mObserving = false;
};

} // namespace flip
