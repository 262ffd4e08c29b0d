#include "vantrel/flip_model/FRackChainList.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FRackChainList::FRackChainList(flip::Default&) {}

void FRackChainList::declare()
{
  flip::Class<FRackChainList>::declare()
      .name("sorn.RackChainList")
      .inherit<FComponent>()
      .member<flip::Enum<RackType>, &FRackChainList::mType>("mType")
      .member<flip::Array<FRackChain>, &FRackChainList::mRackChains>("mRackChains");
}

} // namespace vantrel::flip_model
