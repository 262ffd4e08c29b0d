#pragma once

// Parameter records by device class id and parameter id. The process-wide
// registry (`deviceRegistry()`) is filled once from the table of device
// definitions and then only read, from any thread, without locks. It points
// into the definitions' own parameter lists and never copies a record.

#include "vantrel/device_definitions/ParameterInfo.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vantrel::device_definitions
{

class DeviceRegistry
{
public:
  // Each class id once (a model requirement); of two records with one id the first wins.
  // The records must outlive the registry.
  void setDeviceParameterDefinitions(std::string deviceClassId, const std::vector<ParameterInfo>& definitions);

  // The record; an unknown class or parameter id fails a model requirement and,
  // when a handler lets it go on, throws flip_model::ValidationException naming both ids.
  const ParameterInfo& parameterDefinition(const std::string& deviceClassId, const std::string& parameterId) const;

  // The record, or null for an unknown class or parameter id.
  const ParameterInfo* findParameterDefinition(const std::string& deviceClassId,
                                               const std::string& parameterId) const;

private:
  std::unordered_map<std::string, std::unordered_map<std::string, const ParameterInfo*>> mDeviceParameterDefinitions;
};

} // namespace vantrel::device_definitions

namespace vantrel::devices::racks
{
// "Macro" and the index: Macro0 .. Macro7 for a rack's eight macros.
std::string macroParameterId(int index);
} // namespace vantrel::devices::racks
