#include "vantrel/flip_model/FSend.h"

#include "flip/Class.h"
#include "vantrel/device_definitions/StockParameters.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/Ancestor.h"
#include "vantrel/dsp/legacy/VolumeCurve.h"
#include "vantrel/flip_model/FDevice.h"

#include <map>

namespace vantrel::flip_model
{

using device_definitions::ParameterInfo;

const ParameterInfo* sendAmountParameterDefinition(const std::string& deviceClassId)
{
  // Node-based: parameters keep pointers to the definitions.
  static std::map<std::string, ParameterInfo, std::less<>> cache;
  auto found = cache.find(deviceClassId);
  if (found == cache.end())
  {
    using dsp::legacy::VolumeCurveId;
    const double minDb = dsp::legacy::VolumeCurve(VolumeCurveId::Curve0).minDb();
    auto info = device_definitions::volumeCurveParameter<VolumeCurveId::Curve0>(
        devices::mixer::kSendAmount, "Send Amount", device_definitions::CanBeAutomated::kYes, minDb);
    found = cache.emplace(deviceClassId, std::move(info)).first;
    found->second.setDeviceClassId(deviceClassId);
  }
  return &found->second;
}

FSend::FSend(const std::string& deviceClassId) : mAmount(sendAmountParameterDefinition(deviceClassId))
{
  mIsEnabled = true;
}

FSend::FSend(flip::Default& tag) : mAmount(tag) {}

const ParameterInfo* FSend::getParameterInfo(const FParameter&) const
{
  return sendAmountParameterDefinition(ancestor<FDevice>(*this).classId());
}

const ParameterInfo* FSend::findParameterInfo(const FParameter& parameter) const
{
  const FDevice* device = ancestorPtr<FDevice>(*this);
  if (device == nullptr || &parameter != &mAmount)
    return nullptr;
  return sendAmountParameterDefinition(device->classId());
}

void FSend::declare()
{
  flip::Class<FSend>::declare()
      .name("sorn.Send")
      .member<flip::Bool, &FSend::mIsEnabled>("mIsEnabled")
      .member<FParameter, &FSend::mAmount>("mAmount");
}

} // namespace vantrel::flip_model
