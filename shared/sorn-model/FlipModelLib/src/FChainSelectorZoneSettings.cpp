#include "vantrel/flip_model/FChainSelectorZoneSettings.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FChainSelectorZoneSettings::FChainSelectorZoneSettings()
    : mChainSelector(kMinChainIndex, kMinChainIndex, kMaxChainIndex, kMaxChainIndex)
{
}

FChainSelectorZoneSettings::FChainSelectorZoneSettings(flip::Default&) {}

void FChainSelectorZoneSettings::validate() const
{
  VANTREL_VALIDATE(mChainSelector.min() >= kMinChainIndex);
  VANTREL_VALIDATE(mChainSelector.max() <= kMaxChainIndex);
}

void FChainSelectorZoneSettings::declare()
{
  flip::Class<FChainSelectorZoneSettings>::declare()
      .name("sorn.ChainSelectorZoneSettings")
      .inherit<FComponent>()
      .member<FCrossfadeZone, &FChainSelectorZoneSettings::mChainSelector>("mChainSelector");
}

} // namespace vantrel::flip_model
