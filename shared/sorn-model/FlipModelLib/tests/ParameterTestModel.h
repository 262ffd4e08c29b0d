#pragma once

// A small document over the song model's parameter classes: a Rig root with
// an array of devices (each keeps its parameter set among its parts), a
// collection of parts outside any device and a map of parameters outside any
// set. `RigDocument` is the full document support over it (validator,
// self-observer pass, transaction hub).

#include "BinaryDocumentForm.h"
#include "FlipModelLibTestHelpers.h"
#include "flip/Array.h"
#include "flip/BackEndIR.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FAudioMixerParameters.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FComponents.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FDocumentSupport.h"
#include "vantrel/flip_model/FMasterMixerParameters.h"
#include "vantrel/flip_model/FMidiRackChainMixerParameters.h"
#include "vantrel/flip_model/FOutputMixerParameters.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersBase.h"
#include "vantrel/flip_model/FParametersDynamic.h"
#include "vantrel/flip_model/FParametersStatic.h"
#include "vantrel/flip_model/FSend.h"
#include "vantrel/flip_model/FSends.h"
#include "vantrel/flip_model/IParameterInfoProvider.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace parameter_test
{

// A parameter holder that answers with the track mixer's definitions (null
// for an id they lack) and counts how often it was asked.
class CountingProvider : public vantrel::flip_model::FComponent, public vantrel::flip_model::IParameterInfoProvider
{
public:
  const vantrel::device_definitions::ParameterInfo*
  getParameterInfo(const vantrel::flip_model::FParameter& parameter) const override
  {
    ++asks;
    return findParameterInfo(parameter);
  }
  const vantrel::device_definitions::ParameterInfo*
  findParameterInfo(const vantrel::flip_model::FParameter& parameter) const override
  {
    return vantrel::device_definitions::deviceRegistry().findParameterDefinition(vantrel::devices::kTrackMixer,
                                                                                 parameter.id());
  }

  flip::Map<vantrel::flip_model::FParameter> mParameters;
  mutable int asks = 0;
};

class Rig : public flip::Object
{
public:
  flip::Array<vantrel::flip_model::FDevice> mDevices;
  flip::Collection<vantrel::flip_model::FComponent> mParts;
  flip::Map<vantrel::flip_model::FParameter> mLoose;
};

struct RigModel
{
};

inline const flip::DataModelBase& rigModel()
{
  using namespace vantrel::flip_model;
  using Model = flip::DataModel<RigModel>;
  if (!Model::has<Rig>())
  {
    Model::version("rig.rev.1");
    registerClassInDataModel<FComponent, RigModel>();
    registerClassInDataModel<FComponents, RigModel>();
    registerClassInDataModel<FParameter, RigModel>();
    registerClassInDataModel<FParametersBase, RigModel>();
    registerClassInDataModel<FParametersDynamic, RigModel>();
    registerClassInDataModel<FParametersStatic, RigModel>();
    registerClassInDataModel<FDevice, RigModel>();
    registerClassInDataModel<FMasterMixerParameters, RigModel>();
    registerClassInDataModel<FOutputMixerParameters, RigModel>();
    registerClassInDataModel<FAudioMixerParameters, RigModel>();
    registerClassInDataModel<FMidiRackChainMixerParameters, RigModel>();
    registerClassInDataModel<FSend, RigModel>();
    registerClassInDataModel<FSends, RigModel>();
    flip::Class<CountingProvider>::declare()
        .name("test.CountingProvider")
        .inherit<FComponent>()
        .member<flip::Map<FParameter>, &CountingProvider::mParameters>("mParameters");
    Model::add<CountingProvider>();
    flip::Class<Rig>::declare()
        .name("test.Rig")
        .member<flip::Array<FDevice>, &Rig::mDevices>("mDevices")
        .member<flip::Collection<FComponent>, &Rig::mParts>("mParts")
        .member<flip::Map<FParameter>, &Rig::mLoose>("mLoose");
    Model::add<Rig>();
  }
  return Model::use();
}

using RigDocument = vantrel::flip_model::FDocumentSupport<Rig>;

// A new device of `classId` at the end of the rig.
inline vantrel::flip_model::FDevice& addDevice(Rig& rig, const std::string& classId)
{
  flip::Default tag;
  auto& device = *rig.mDevices.emplace(rig.mDevices.end(), tag);
  flip_model_test::memberNamed<flip::String>(device, "mClassId") = classId;
  return device;
}

// A new part of class T made from `args` in the device.
template <class T, class... Args>
T& addPart(vantrel::flip_model::FDevice& device, Args&&... args)
{
  return dynamic_cast<T&>(*device.components().template emplace<T>(std::forward<Args>(args)...));
}

// The present devices of the rig, in order.
inline std::vector<vantrel::flip_model::FDevice*> devices(Rig& rig)
{
  return flip_model_test::presentElements(rig.mDevices);
}

// The number of present elements of a container.
template <class C>
size_t presentCount(C& container)
{
  size_t count = 0;
  for (auto it = container.begin(); it != container.end(); ++it)
    if (!it.removed())
      ++count;
  return count;
}

// The ids of a range of parameters, in its order.
template <class Range>
std::vector<std::string> idsOf(const Range& parameters)
{
  std::vector<std::string> ids;
  for (const auto& parameter : parameters)
    ids.push_back(parameter.id());
  return ids;
}

} // namespace parameter_test
