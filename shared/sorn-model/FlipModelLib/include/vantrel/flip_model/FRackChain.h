#pragma once

// One chain of a rack: its devices, its mixer and its parts.

#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/flip_model/FComponents.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FDeviceChain.h"
#include "vantrel/flip_model/FLabel.h"

namespace vantrel::flip_model
{

class FRackChain : public FComponents
{
public:
  static void declare();

  explicit FRackChain(flip::Default& tag);

private:
  flip::Enum<RackChainType> mType;
  FLabel mLabel;
  FDeviceChain mDeviceChain;
  FDevice mMixerDevice;
};

} // namespace vantrel::flip_model
