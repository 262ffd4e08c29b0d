#pragma once

// A value the engine side writes, on the main thread, into model-side state
// that is not part of the document (a clip slot's triggered state, a stream's
// song time, the notes sounding on a track, the last finished recording),
// with a change signal. Never committed, undone or saved. Readers hold an
// `EnginePropertyRef`: the value, read-only, and connections to the signal.
// Slots run synchronously on the main thread; nothing is locked.

#include "vantrel/flip_model/SingleThreadSignal.h"

#include <functional>
#include <utility>

namespace vantrel::flip_model
{

template <class V>
class EngineProperty
{
public:
  using ChangeSignal = SingleThreadSignal<void(const V& previous, const V& current)>;

  EngineProperty() = default;
  explicit EngineProperty(V value) : mValue(std::move(value)) {}
  EngineProperty(const EngineProperty&) = delete;
  EngineProperty& operator=(const EngineProperty&) = delete;

  const V& value() const { return mValue; }

  // Assigns and signals (previous, new) only when `value` differs from the held value.
  void setValue(V value)
  {
    if (value == mValue)
      return;
    setValueAndNotify(std::move(value));
  }

  // Always assigns and signals, also an unchanged value.
  void setValueAndNotify(V value)
  {
    V previous = std::exchange(mValue, std::move(value));
    mChangeSignal(previous, mValue);
  }

  ScopedConnection connect(std::function<void(const V& previous, const V& current)> slot)
  {
    return ScopedConnection(mChangeSignal.connect(std::move(slot)));
  }

private:
  ChangeSignal mChangeSignal;
  V mValue{};
};

// What readers of a property hold: its value and its signal, not its setters.
template <class V>
class EnginePropertyRef
{
public:
  explicit EnginePropertyRef(EngineProperty<V>& property) : mProperty(&property) {}

  const V& value() const { return mProperty->value(); }
  ScopedConnection connect(std::function<void(const V& previous, const V& current)> slot) const
  {
    return mProperty->connect(std::move(slot));
  }

private:
  EngineProperty<V>* mProperty;
};

} // namespace vantrel::flip_model
