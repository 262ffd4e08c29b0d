#pragma once

// How many visualisers of a device are open; while any is, the engine runs
// the device's visualisation. Never an undo step.

#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FVisualizerCount : public flip::Object, public IValidatable
{
public:
  static void declare();

  FVisualizerCount();

  bool isVisualizerActive() const { return mValue > 0; }
  void inc();
  // Model requirement: a visualiser is open.
  void dec();

  void validate() const override;

private:
  flip::Int mValue;
};

} // namespace vantrel::flip_model
