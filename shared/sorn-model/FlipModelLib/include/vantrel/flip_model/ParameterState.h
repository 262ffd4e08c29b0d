#pragma once

// What drives a parameter in the engine, as the engine's parameter-state
// reader writes it into the parameter. The numbers are what the engine writes.

#include <cstdint>
#include <ostream>

namespace vantrel::flip_model
{

enum class ParameterState : std::uint8_t
{
  notAutomated = 0,         // no automation
  automated = 1,            // its automation drives the value
  automationOverridden = 2, // it has automation, but automation is off or a gesture holds it
  macroMapped = 3,          // a rack macro drives the value
};

inline std::ostream& operator<<(std::ostream& os, ParameterState state)
{
  switch (state)
  {
  case ParameterState::notAutomated:
    return os << "notAutomated";
  case ParameterState::automated:
    return os << "automated";
  case ParameterState::automationOverridden:
    return os << "automationOverridden";
  case ParameterState::macroMapped:
    return os << "macroMapped";
  }
  return os << "ParameterState(" << static_cast<int>(state) << ")";
}

} // namespace vantrel::flip_model
