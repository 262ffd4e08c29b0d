#pragma once

// Parameters of a device kept by parameter id: one parameter per entry of the
// device's definition, under a key made of the id's bytes, with the class id
// that finds each parameter's definition in the device registry. Entries are
// fixed once the set is part of a document.
//
// Main thread only. Validation, when the set comes into a document, refuses
// an entry whose key is not its id, an empty id, and an id the registry does
// not know for the class (data from outside may name any), without stopping;
// afterwards it refuses any entry coming or going.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersBase.h"
#include "vantrel/flip_model/IParameterInfoProvider.h"
#include "vantrel/flip_model/ParametersCache.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::device_definitions
{
struct DeviceDefinition;
}

namespace vantrel::flip_model
{

// Tag of a set without class id and parameters.
struct EmptyParametersForTests
{
};

class FParametersDynamic : public FParametersBase, public IParameterInfoProvider, public IValidatable
{
public:
  static void declare();

  // One parameter per definition entry, in the definition's order; of two
  // entries with one id the later stays. Requires a definition (model
  // requirement "def"); when a hook lets a null one go on, the set is empty.
  explicit FParametersDynamic(const device_definitions::DeviceDefinition* def);
  explicit FParametersDynamic(EmptyParametersForTests);
  explicit FParametersDynamic(flip::Default& tag);

  ParametersCache::ConstParameterRange parameters() const override;
  ParametersCache::ParameterRange parameters() override;

  const std::string& deviceClassId() const { return mDeviceClassId.value(); }
  const flip::Map<FParameter>& parametersMapRef() const { return mParameters; }
  // For editing before the set joins a document (failed assertion after);
  // the next `parameters()` reflects the edits.
  flip::Map<FParameter>& parametersMap_MUTABLE();

  // The registry's definition for the class id and the parameter's id; an
  // unknown one fails the registry's model requirement.
  const device_definitions::ParameterInfo* getParameterInfo(const FParameter& parameter) const override;
  // Null for an unknown class or parameter id.
  const device_definitions::ParameterInfo* findParameterInfo(const FParameter& parameter) const override;

  // A set added by the change: each key is its parameter's id, no id is
  // empty, and the registry defines each id for the class. A set already in
  // the document: no entry came or went.
  void validate() const override;

private:
  void ensureParametersCacheFilled() const;

  flip::String mDeviceClassId;
  flip::Map<FParameter> mParameters;

  mutable ParametersCache mCache;
};

} // namespace vantrel::flip_model
