#pragma once

// An event the engine side emits through a model object on the main thread,
// with no stored value (compare `EngineProperty`). Slots run synchronously in
// connection order; nothing is locked.

#include "vantrel/flip_model/SingleThreadSignal.h"

#include <functional>
#include <utility>

namespace vantrel::flip_model
{

template <class V>
class EngineSignal
{
public:
  EngineSignal() = default;
  EngineSignal(const EngineSignal&) = delete;
  EngineSignal& operator=(const EngineSignal&) = delete;

  void emit(const V& value) { mSignal(value); }

  ScopedConnection connect(std::function<void(const V& value)> slot)
  {
    return ScopedConnection(mSignal.connect(std::move(slot)));
  }

private:
  SingleThreadSignal<void(const V& value)> mSignal;
};

} // namespace vantrel::flip_model
