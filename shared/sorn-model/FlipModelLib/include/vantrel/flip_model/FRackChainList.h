#pragma once

// The chains of a rack device.

#include "flip/Array.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FRackChain.h"

namespace vantrel::flip_model
{

class FRackChainList : public FComponent
{
public:
  static void declare();

  explicit FRackChainList(flip::Default& tag);

private:
  flip::Enum<RackType> mType;
  flip::Array<FRackChain> mRackChains;
};

} // namespace vantrel::flip_model
