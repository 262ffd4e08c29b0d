#pragma once

// The expected parameter rows of the kinds built from device models, written
// by golden/extract_device_rows.py into golden/DeviceRows.inc (floats widened
// from single precision there, independently of the code under test).

#include "vantrel/flip_model/ValueType.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing
{

struct ExpectedParameterRow
{
  std::string device;
  std::string id;
  std::string name;
  std::optional<std::string> abbreviation;
  flip_model::ValueType kind;
  double minimum;
  double maximum;
  double defaultValue;
  bool automatable;
  bool stored;
  double smoothingSeconds;
  std::vector<std::string> enumStrings;
  std::string stringConverter; // the device-kit converter's class; enumerations "StringConverter<enum>"
  std::string valueConverter;  // likewise; "LinearConverter<enum>" for enumerations
};

inline const std::vector<ExpectedParameterRow>& expectedModelParameterRows()
{
  using flip_model::ValueType;
  static const std::vector<ExpectedParameterRow> rows{
#include "golden/DeviceRows.inc"
  };
  return rows;
}

} // namespace vantrel::testing
