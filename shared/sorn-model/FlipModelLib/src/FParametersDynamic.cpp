#include "vantrel/flip_model/FParametersDynamic.h"

#include "flip/Class.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/flip_model/ArrayRef.h"
#include "vantrel/flip_model/ChangeInspection.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <iterator>

namespace vantrel::flip_model
{

using device_definitions::ParameterInfo;

FParametersDynamic::FParametersDynamic(const device_definitions::DeviceDefinition* def)
{
  VANTREL_MODEL_REQUIRE(def);
  if (def == nullptr)
    return;
  mDeviceClassId = def->classId;
  for (const ParameterInfo& info : def->parameterDefinitions)
    mParameters.emplace(flip::KeyBlob(info.id()), &info);
}

FParametersDynamic::FParametersDynamic(EmptyParametersForTests) {}

FParametersDynamic::FParametersDynamic(flip::Default&) {}

void FParametersDynamic::ensureParametersCacheFilled() const
{
  if (mCache.isValid())
    return;
  auto& parameters = const_cast<flip::Map<FParameter>&>(mParameters);
  const auto first = makeNonremovedElementIteratorBegin(parameters);
  const auto last = makeNonremovedElementIteratorEnd(parameters);
  mCache.startFilling(static_cast<size_t>(std::distance(first, last)));
  for (auto it = first; it != last; ++it)
    mCache.addParameter(*it);
  mCache.endFilling();
}

ParametersCache::ConstParameterRange FParametersDynamic::parameters() const
{
  ensureParametersCacheFilled();
  return mCache.cparameters();
}

ParametersCache::ParameterRange FParametersDynamic::parameters()
{
  ensureParametersCacheFilled();
  return mCache.parameters();
}

flip::Map<FParameter>& FParametersDynamic::parametersMap_MUTABLE()
{
  VANTREL_MODEL_ASSERT(!is_bound());
  mCache.invalidate();
  return mParameters;
}

const ParameterInfo* FParametersDynamic::getParameterInfo(const FParameter& parameter) const
{
  return &device_definitions::deviceRegistry().parameterDefinition(mDeviceClassId.value(), parameter.id());
}

const ParameterInfo* FParametersDynamic::findParameterInfo(const FParameter& parameter) const
{
  return device_definitions::deviceRegistry().findParameterDefinition(mDeviceClassId.value(), parameter.id());
}

void FParametersDynamic::validate() const
{
  if (!added())
  {
    // The range borrows the parameters: entries of a set in a document are
    // fixed, whatever a peer or a file sends.
    VANTREL_VALIDATE(!hasStructuralChanges(mParameters, CheckForStructuralChanges::kThisLevel));
    return;
  }
  const auto& registry = device_definitions::deviceRegistry();
  for (auto it = mParameters.begin(); it != mParameters.end(); ++it)
  {
    if (it.removed())
      continue;
    if (mapKeyToString(it.key()) != it->id())
      detail::validation_failed("it.key() == it->id()", __FILE__, __LINE__);
    VANTREL_VALIDATE(!it->id().empty());
    if (registry.findParameterDefinition(mDeviceClassId.value(), it->id()) == nullptr)
      detail::validation_failed("No definition for parameter \"" + it->id() + "\" of device class \""
                                    + mDeviceClassId.value() + "\"",
                                __FILE__, __LINE__);
  }
}

void FParametersDynamic::declare()
{
  flip::Class<FParametersDynamic>::declare()
      .name("sorn.ParametersDynamic")
      .inherit<FParametersBase>()
      .member<flip::String, &FParametersDynamic::mDeviceClassId>("mDeviceClassId")
      .member<flip::Map<FParameter>, &FParametersDynamic::mParameters>("mParameters");
}

} // namespace vantrel::flip_model
