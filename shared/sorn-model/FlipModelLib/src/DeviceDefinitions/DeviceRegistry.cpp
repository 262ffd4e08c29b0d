#include "vantrel/device_definitions/DeviceRegistry.h"

#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::device_definitions
{

namespace
{
constexpr const char* kFile = "shared/sorn-model/FlipModelLib/src/DeviceDefinitions/DeviceRegistry";
} // namespace

#define REGISTRY_REQUIRE(condition)                                                                                    \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      flip_model::detail::modelRequireFailed(#condition, kFile, __LINE__);                                             \
  } while (false)

void DeviceRegistry::setDeviceParameterDefinitions(std::string deviceClassId,
                                                   const std::vector<ParameterInfo>& definitions)
{
  REGISTRY_REQUIRE(mDeviceParameterDefinitions.find(deviceClassId) == mDeviceParameterDefinitions.end());
  auto& parameters = mDeviceParameterDefinitions[std::move(deviceClassId)];
  for (const ParameterInfo& definition : definitions)
    parameters.try_emplace(definition.id(), &definition);
}

const ParameterInfo& DeviceRegistry::parameterDefinition(const std::string& deviceClassId,
                                                         const std::string& parameterId) const
{
  const auto iParameterClasses = mDeviceParameterDefinitions.find(deviceClassId);
  REGISTRY_REQUIRE(iParameterClasses != mDeviceParameterDefinitions.end());
  if (iParameterClasses != mDeviceParameterDefinitions.end())
  {
    const auto iParameterClass = iParameterClasses->second.find(parameterId);
    REGISTRY_REQUIRE(iParameterClass != iParameterClasses->second.end());
    if (iParameterClass != iParameterClasses->second.end())
      return *iParameterClass->second;
  }
  // A handler let the lookup go on, but there is no record to answer with.
  flip_model::detail::validation_failed(
      "No parameter definition \"" + parameterId + "\" for device class \"" + deviceClassId + "\"", kFile, __LINE__);
}

const ParameterInfo* DeviceRegistry::findParameterDefinition(const std::string& deviceClassId,
                                                             const std::string& parameterId) const
{
  const auto iParameterClasses = mDeviceParameterDefinitions.find(deviceClassId);
  if (iParameterClasses == mDeviceParameterDefinitions.end())
    return nullptr;
  const auto iParameterClass = iParameterClasses->second.find(parameterId);
  return iParameterClass == iParameterClasses->second.end() ? nullptr : iParameterClass->second;
}

} // namespace vantrel::device_definitions

namespace vantrel::devices::racks
{
std::string macroParameterId(int index) { return "Macro" + std::to_string(index); }
} // namespace vantrel::devices::racks
