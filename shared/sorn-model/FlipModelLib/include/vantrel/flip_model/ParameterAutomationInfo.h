#pragma once

// The rules of a device or mixer parameter's automation curves, answered from
// the parameter: an empty curve reads the parameter's manual value; float and
// integer parameters ramp between breakpoints along the parameter's linear
// scale, bool and enum parameters step; only float parameters get recorded or
// drawn ramps. A short-lived value made for one curve operation on the main
// thread: it borrows the parameter and must not outlive it.

#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/ValueType.h"

#include <cstdint>

namespace vantrel::flip_model
{

class ParameterAutomationInfo
{
public:
  explicit ParameterAutomationInfo(const FParameter& parameter) : mParameter(parameter) {}

  double fallbackValue() const { return mParameter.manualValue(); }
  // Float and integer parameters (value types below 2).
  bool areSegmentsInterpolated() const { return static_cast<std::int32_t>(mParameter.valueType()) < 2; }
  bool shouldDrawingAndRecordingInsertRamps() const { return mParameter.valueType() == ValueType::kFloat; }
  double userToLinear(double value) const { return mParameter.userToLinear(value); }
  double linearToUser(double value) const { return mParameter.linearToUser(value); }

private:
  const FParameter& mParameter;
};

} // namespace vantrel::flip_model
