#include "vantrel/flip_model/FDrumSamplerData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FDrumSamplerData::declare()
{
  flip::Class<FDrumSamplerData>::declare()
      .name("sorn.DrumCellData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FDrumSamplerData::mVisualizerCount>("mVisualizerCount")
      .member<FUri, &FDrumSamplerData::mSampleUri>("mSampleUri");
}

} // namespace vantrel::flip_model
