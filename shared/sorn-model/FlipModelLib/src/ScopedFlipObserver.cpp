#include "vantrel/flip_model/ScopedFlipObserver.h"

#include "flip/Object.h"
#include "flip/detail/DocumentBase.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/Traversal.h"

#include <algorithm>

namespace vantrel::flip_model
{

namespace
{
using Entry = ScopedFlipObserver::ChangeListeners::Entry;
using Entries = std::vector<Entry>;

flip::Entity& rootEntity(const flip::Type& value)
{
  return value.document().root().entity();
}

// The live entry of `observer`: first in the listener list, then among the new ones.
Entry& entryOf(ScopedFlipObserver::ChangeListeners& changeListener, const ScopedFlipObserver& observer, Entries*& list)
{
  const auto isOf = [&](const Entry& entry) { return entry.observer == &observer && !entry.removed; };
  auto iListenerTuple = std::find_if(changeListener.listeners.begin(), changeListener.listeners.end(), isOf);
  if (iListenerTuple != changeListener.listeners.end())
  {
    list = &changeListener.listeners;
    return *iListenerTuple;
  }
  iListenerTuple = std::find_if(changeListener.mNewListeners.begin(), changeListener.mNewListeners.end(), isOf);
  VANTREL_MODEL_ASSERT(iListenerTuple != changeListener.mNewListeners.end());
  list = &changeListener.mNewListeners;
  return *iListenerTuple;
}

bool shouldCall(const Entry& entry, const flip::Type& value)
{
  return (entry.flags & ScopedFlipObserver::kCallOnChange || !value.changed())
         && (entry.flags & ScopedFlipObserver::kCallOnRemoval || !value.removed());
}

struct SelfObserverVisitor
{
  bool enter(flip::Type& value, const TraversalContext&)
  {
    if (!value.changed() || value.removed())
      return false;
    if (auto* selfObserver = dynamic_cast<ISelfObserver*>(&value))
      selfObserver->observe();
    return true;
  }
};

struct ScopedObserverVisitor
{
  bool enter(flip::Type& value, const TraversalContext&)
  {
    const bool removed = value.removed();
    if (!value.changed() && !removed)
      return false;
    flip::Entity& entity = value.entity();
    if (!entity.has<ScopedFlipObserver::ChangeListeners>())
      return true;
    auto* pChangeListeners = &entity.use<ScopedFlipObserver::ChangeListeners>();
    VANTREL_MODEL_ASSERT(!pChangeListeners->mIsInListenerCallbacks);
    pChangeListeners->mIsInListenerCallbacks = true;
    // The list does not grow while its callbacks run (new entries wait aside),
    // so positions stay valid; entries are only marked removed.
    try
    {
      for (size_t i = 0; i < pChangeListeners->listeners.size(); ++i)
      {
        const Entry& entry = pChangeListeners->listeners[i];
        if (entry.removed)
          continue;
        // A copy: the callback may destroy its own observer.
        const ScopedFlipObserver::Callback callback = entry.callback;
        if (shouldCall(entry, value))
          callback(value);
        const Entry& after = pChangeListeners->listeners[i];
        if (removed && !after.removed)
          after.observer->disconnect();
      }
    }
    catch (...)
    {
      pChangeListeners->mIsInListenerCallbacks = false;
      ScopedFlipObserver::cleanupListeners(entity);
      throw;
    }
    pChangeListeners->mIsInListenerCallbacks = false;
    ScopedFlipObserver::cleanupListeners(entity);
    return true;
  }
};

// Ends a pass, also when a callback throws: observers connected during it
// join their lists, and the pass marker goes.
class PassScope
{
public:
  explicit PassScope(flip::Entity& root) : mRoot(root) { mRoot.emplace<ObjectsWithNewObservers>(); }
  ~PassScope()
  {
    for (flip::Type* value : mRoot.use<ObjectsWithNewObservers>().values)
    {
      flip::Entity& entity = value->entity();
      if (!entity.has<ScopedFlipObserver::ChangeListeners>())
        continue;
      auto& changeListeners = entity.use<ScopedFlipObserver::ChangeListeners>();
      std::move(changeListeners.mNewListeners.begin(), changeListeners.mNewListeners.end(),
                std::back_inserter(changeListeners.listeners));
      changeListeners.mNewListeners.clear();
    }
    mRoot.erase<ObjectsWithNewObservers>();
  }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

private:
  flip::Entity& mRoot;
};
} // namespace

ScopedFlipObserver::ScopedFlipObserver(flip::Type& value, Callback callback, std::uint32_t flags)
{
  connect(value, std::move(callback), flags);
}

ScopedFlipObserver::ScopedFlipObserver(ScopedFlipObserver&& other)
{
  if (other.isConnected())
    transferObserver(*this, other);
}

ScopedFlipObserver& ScopedFlipObserver::operator=(ScopedFlipObserver&& other)
{
  if (this == &other)
    return *this;
  disconnect();
  if (other.isConnected())
    transferObserver(*this, other);
  return *this;
}

void ScopedFlipObserver::connect(flip::Type& flipObj, Callback callback, std::uint32_t flags)
{
  VANTREL_MODEL_ASSERT(flipObj.is_bound());
  VANTREL_MODEL_ASSERT(!flipObj.removed());
  disconnect();
  mValue = &flipObj;
  flip::Entity& entity = flipObj.entity();
  if (!entity.has<ChangeListeners>())
    entity.emplace<ChangeListeners>();
  auto& changeListeners = entity.use<ChangeListeners>();
  flip::Entity& root = rootEntity(flipObj);
  if (root.has<ObjectsWithNewObservers>())
  {
    changeListeners.mNewListeners.push_back({this, flags, std::move(callback)});
    root.use<ObjectsWithNewObservers>().values.insert(&flipObj);
  }
  else
  {
    changeListeners.listeners.push_back({this, flags, std::move(callback)});
  }
}

void ScopedFlipObserver::disconnect()
{
  if (mValue == nullptr)
    return;
  flip::Entity& entity = mValue->entity();
  auto& changeListener = entity.use<ChangeListeners>();
  Entries* list = nullptr;
  Entry& entry = entryOf(changeListener, *this, list);
  if (list == &changeListener.listeners)
  {
    entry.removed = true;
    cleanupListeners(entity);
  }
  else
  {
    list->erase(list->begin() + (&entry - list->data()));
    cleanupListeners(entity);
  }
  mValue = nullptr;
}

void ScopedFlipObserver::transferObserver(ScopedFlipObserver& target, ScopedFlipObserver& source)
{
  Entries* list = nullptr;
  Entry& entry = entryOf(source.mValue->entity().use<ChangeListeners>(), source, list);
  entry.observer = &target;
  target.mValue = source.mValue;
  source.mValue = nullptr;
}

void ScopedFlipObserver::cleanupListeners(flip::Entity& entity)
{
  auto& changeListeners = entity.use<ChangeListeners>();
  if (changeListeners.mIsInListenerCallbacks)
    return;
  std::erase_if(changeListeners.listeners, [](const Entry& entry) { return entry.removed; });
  if (changeListeners.listeners.empty() && changeListeners.mNewListeners.empty())
    entity.erase<ChangeListeners>();
}

void processScopedFlipObservers(flip::Type& value)
{
  const PassScope pass(rootEntity(value));
  detail::processSelfObservers(value);
  ScopedObserverVisitor visitor;
  traverse(value, visitor, TraversalScope::changedPart);
}

bool isInObserver(const flip::Type& value)
{
  return value.is_bound() && rootEntity(value).has<ObjectsWithNewObservers>();
}

namespace detail
{
void processSelfObservers(flip::Type& value)
{
  SelfObserverVisitor visitor;
  traverse(value, visitor, TraversalScope::changedPart);
}
} // namespace detail

} // namespace vantrel::flip_model
