#pragma once

// Chain-selector zone of a rack chain.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FCrossfadeZone.h"

namespace vantrel::flip_model
{

class FChainSelectorZoneSettings : public FComponent
{
public:
  static void declare();

  FChainSelectorZoneSettings() = default;

private:
  FCrossfadeZone mChainSelector;
};

} // namespace vantrel::flip_model
