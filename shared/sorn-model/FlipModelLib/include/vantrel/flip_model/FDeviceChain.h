#pragma once

// Devices in signal order, with the signal kinds the chain takes and gives.

#include "flip/Array.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FSignalType.h"

namespace vantrel::flip_model
{

class FDeviceChain : public flip::Object
{
public:
  static void declare();

  explicit FDeviceChain(flip::Default& tag);

private:
  flip::Array<FDevice> mDevices;
  flip::Enum<FSignalType> mInputType;
  flip::Enum<FSignalType> mOutputType;
};

} // namespace vantrel::flip_model
