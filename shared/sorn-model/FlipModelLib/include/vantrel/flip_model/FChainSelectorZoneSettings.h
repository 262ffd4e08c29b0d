#pragma once

// Chain-selector zone of a rack chain: the chain's range on the rack's chain
// selector (0 to 127). Validation checks the outer bounds; the zone checks its
// own order.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FCrossfadeZone.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FChainSelectorZoneSettings : public FComponent, public IValidatable
{
public:
  static constexpr int kMinChainIndex = 0;
  static constexpr int kMaxChainIndex = 127;

  static void declare();

  // The whole range, without fades.
  FChainSelectorZoneSettings();
  // Every value 0, for a document read or a peer's insertion to fill in.
  explicit FChainSelectorZoneSettings(flip::Default& tag);

  FCrossfadeZone& chainSelector() { return mChainSelector; }
  const FCrossfadeZone& chainSelector() const { return mChainSelector; }

  void validate() const override;

private:
  FCrossfadeZone mChainSelector;
};

} // namespace vantrel::flip_model
