#pragma once

// The two parameter-change records that a MIDI track's engine stream carries
// beside MIDI events: a gesture on a parameter started or ended, and a
// parameter's new value. A record names its parameter by address.

#include <ostream>

namespace vantrel::flip_model
{

class FParameter;

struct ParameterGestureChange
{
  const FParameter* parameter = nullptr;
  bool isGestureActive = false;

  // The same parameter object and the same flag.
  friend bool operator==(const ParameterGestureChange&, const ParameterGestureChange&) = default;

  // (Parameter: <address>, IsGestureActive: <1 or 0>)
  friend std::ostream& operator<<(std::ostream& os, const ParameterGestureChange& change)
  {
    return os << "(Parameter: " << static_cast<const void*>(change.parameter)
              << ", IsGestureActive: " << (change.isGestureActive ? 1 : 0) << ")";
  }
};

struct ParameterValueChange
{
  const FParameter* parameter = nullptr;
  double value = 0.0;

  // The same parameter object and exactly the same value (not a number equals nothing).
  friend bool operator==(const ParameterValueChange&, const ParameterValueChange&) = default;

  // (Parameter: <address>, Value: <value>)
  friend std::ostream& operator<<(std::ostream& os, const ParameterValueChange& change)
  {
    return os << "(Parameter: " << static_cast<const void*>(change.parameter) << ", Value: " << change.value << ")";
  }
};

} // namespace vantrel::flip_model
