#pragma once

// Observers of single document values. After every commit the document owner
// runs `processScopedFlipObservers` over the song: first every changed object
// that is an `ISelfObserver` reacts to its own change (parents before
// children), then each `ScopedFlipObserver` whose value changed or was
// removed is called: parents before children, on one value in connection
// order. An observer is connected from construction (or `connect`) until
// `disconnect`, destruction, or the pass that meets its value removed.
//
// Inside a pass a callback may disconnect, destroy, move or connect
// observers: one disconnected before its turn is not called, one connected
// during the pass is first called in the next pass. Callbacks must not change
// the document. Everything runs on the thread that owns the document; nothing
// is locked.

#include "flip/detail/Type.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace vantrel::flip_model
{

// A document object that reacts to its own changes before the scoped observers run.
class ISelfObserver
{
public:
  virtual ~ISelfObserver() = default;
  virtual void observe() = 0;
};

class ScopedFlipObserver
{
public:
  using Callback = std::function<void(flip::Type& value)>;

  // Which passes call the callback besides those of a value that changed and still exists.
  enum Flags : std::uint32_t
  {
    kCallOnChange = 1,  // also when the value's change flag is set (every observer of this system)
    kCallOnRemoval = 2, // also for the removal of the value, before the pass disconnects the observer
  };

  // The value's attachment: its observers' entries.
  struct ChangeListeners
  {
    struct Entry
    {
      ScopedFlipObserver* observer;
      std::uint32_t flags;
      Callback callback;
      bool removed = false;
    };

    std::vector<Entry> listeners;
    // Entries connected while a pass runs; they join `listeners` when it ends.
    std::vector<Entry> mNewListeners;
    bool mIsInListenerCallbacks = false;
  };

  ScopedFlipObserver() = default;
  ScopedFlipObserver(flip::Type& value, Callback callback, std::uint32_t flags);
  // A callback taking the value as the observed class.
  template <class T, class F>
  requires std::derived_from<T, flip::Type> && std::invocable<F&, T&> &&(!std::same_as<T, flip::Type>)
      ScopedFlipObserver(T& value, F callback, std::uint32_t flags)
      : ScopedFlipObserver(static_cast<flip::Type&>(value), typedCallback<T>(std::move(callback)), flags)
  {
  }
  ScopedFlipObserver(ScopedFlipObserver&& other);
  ScopedFlipObserver& operator=(ScopedFlipObserver&& other);
  ScopedFlipObserver(const ScopedFlipObserver&) = delete;
  ScopedFlipObserver& operator=(const ScopedFlipObserver&) = delete;
  ~ScopedFlipObserver() { disconnect(); }

  // Observes `value` from now on, replacing an earlier connection. The value
  // must be bound to a document and not removed (failed assertion otherwise).
  void connect(flip::Type& value, Callback callback, std::uint32_t flags);
  template <class T, class F>
  requires std::derived_from<T, flip::Type> && std::invocable<F&, T&> &&(!std::same_as<T, flip::Type>)void connect(
      T& value, F callback, std::uint32_t flags)
  {
    connect(static_cast<flip::Type&>(value), typedCallback<T>(std::move(callback)), flags);
  }
  // Stops observing; nothing when not connected.
  void disconnect();
  bool isConnected() const { return mValue != nullptr; }

  // Re-points the entry of `source` to `target` (the moves use it).
  static void transferObserver(ScopedFlipObserver& target, ScopedFlipObserver& source);
  // Drops the entries marked removed, unless the value's callbacks are running;
  // removes the attachment once it holds no entry.
  static void cleanupListeners(flip::Entity& entity);

private:
  template <class T, class F>
  static Callback typedCallback(F callback)
  {
    return [callback = std::move(callback)](flip::Type& value) mutable { callback(static_cast<T&>(value)); };
  }

  flip::Type* mValue = nullptr;
};

// The values that got new observers during the pass that runs now; its
// presence in the root's entity marks a running pass.
struct ObjectsWithNewObservers
{
  ObjectsWithNewObservers() { values.max_load_factor(1.0f); }
  std::unordered_set<flip::Type*> values;
};

// The self-observer pass, then the scoped-observer pass, over `value`'s
// subtree. A pass inside a running pass on the same document is fatal. A
// callback's exception leaves the pass; observers connected during it are
// kept for the next pass all the same.
void processScopedFlipObservers(flip::Type& value);

// Whether a pass runs on the document of `value` (false for an unbound value).
bool isInObserver(const flip::Type& value);

namespace detail
{
// Only the self-observer pass.
void processSelfObservers(flip::Type& value);
} // namespace detail

} // namespace vantrel::flip_model
