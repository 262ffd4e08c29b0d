#include "vantrel/flip_model/FChainSelectorZoneSettings.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FChainSelectorZoneSettings::declare()
{
  flip::Class<FChainSelectorZoneSettings>::declare()
      .name("sorn.ChainSelectorZoneSettings")
      .inherit<FComponent>()
      .member<FCrossfadeZone, &FChainSelectorZoneSettings::mChainSelector>("mChainSelector");
}

} // namespace vantrel::flip_model
