#pragma once

// Lock of a rack that may not be opened.

#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"

namespace vantrel::flip_model
{

class FLockedRackData : public FComponent
{
public:
  static void declare();

  FLockedRackData() = default;

private:
  flip::Int mLockId;
  flip::Int mLockSeal;
};

} // namespace vantrel::flip_model
