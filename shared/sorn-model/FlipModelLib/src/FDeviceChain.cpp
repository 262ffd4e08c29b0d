#include "vantrel/flip_model/FDeviceChain.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FDeviceChain::FDeviceChain(flip::Default&) {}

void FDeviceChain::declare()
{
  flip::Class<FDeviceChain>::declare()
      .name("sorn.DeviceChain")
      .member<flip::Array<FDevice>, &FDeviceChain::mDevices>("mDevices")
      .member<flip::Enum<FSignalType>, &FDeviceChain::mInputType>("mInputType")
      .member<flip::Enum<FSignalType>, &FDeviceChain::mOutputType>("mOutputType");
}

} // namespace vantrel::flip_model
