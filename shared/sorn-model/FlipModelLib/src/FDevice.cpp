#include "vantrel/flip_model/FDevice.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FDevice::FDevice(flip::Default&) {}

void FDevice::declare()
{
  flip::Class<FDevice>::declare()
      .name("sorn.AbstractDevice")
      .inherit<FComponents>()
      .member<flip::String, &FDevice::mClassId>("mClassId")
      .member<flip::String, &FDevice::mName>("mName")
      .member<FUri, &FDevice::mPresetUri>("mPresetUri");
}

} // namespace vantrel::flip_model
