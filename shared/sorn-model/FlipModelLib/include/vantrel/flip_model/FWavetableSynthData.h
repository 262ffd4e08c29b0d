#pragma once

// Per-device data of the wavetable synthesizer.

#include "flip/Class.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FModulationAmounts.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FWavetableSynthData : public FComponent
{
public:
  static void declare();

  explicit FWavetableSynthData(flip::Default& tag);

private:
  FVisualizerCount mVisualizerCount;
  FUri mSpriteUri1;
  FUri mSpriteUri2;
  flip::Map<FModulationAmounts> mModulationMatrix;
};

} // namespace vantrel::flip_model
