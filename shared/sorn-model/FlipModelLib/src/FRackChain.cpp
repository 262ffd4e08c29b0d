#include "vantrel/flip_model/FRackChain.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FRackChain::FRackChain(flip::Default& tag) : mLabel(tag, false), mDeviceChain(tag), mMixerDevice(tag) {}

void FRackChain::declare()
{
  flip::Class<FRackChain>::declare()
      .name("sorn.RackChain")
      .inherit<FComponents>()
      .member<flip::Enum<RackChainType>, &FRackChain::mType>("mType")
      .member<FLabel, &FRackChain::mLabel>("mLabel")
      .member<FDeviceChain, &FRackChain::mDeviceChain>("mDeviceChain")
      .member<FDevice, &FRackChain::mMixerDevice>("mMixerDevice");
}

} // namespace vantrel::flip_model
