#include "vantrel/flip_model/FLockedRackData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FLockedRackData::declare()
{
  flip::Class<FLockedRackData>::declare()
      .name("sorn.LockedRackData")
      .inherit<FComponent>()
      .member<flip::Int, &FLockedRackData::mLockId>("mLockId")
      .member<flip::Int, &FLockedRackData::mLockSeal>("mLockSeal");
}

} // namespace vantrel::flip_model
