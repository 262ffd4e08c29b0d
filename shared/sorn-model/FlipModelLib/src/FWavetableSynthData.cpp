#include "vantrel/flip_model/FWavetableSynthData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FWavetableSynthData::FWavetableSynthData(flip::Default&) {}

void FWavetableSynthData::declare()
{
  flip::Class<FWavetableSynthData>::declare()
      .name("sorn.WavetableSynthData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FWavetableSynthData::mVisualizerCount>("mVisualizerCount")
      .member<FUri, &FWavetableSynthData::mSpriteUri1>("mSpriteUri1")
      .member<FUri, &FWavetableSynthData::mSpriteUri2>("mSpriteUri2")
      .member<flip::Map<FModulationAmounts>, &FWavetableSynthData::mModulationMatrix>("mModulationMatrix");
}

} // namespace vantrel::flip_model
