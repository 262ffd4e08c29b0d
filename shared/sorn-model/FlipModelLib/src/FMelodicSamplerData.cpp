#include "vantrel/flip_model/FMelodicSamplerData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FMelodicSamplerData::declare()
{
  flip::Class<FMelodicSamplerData>::declare()
      .name("sorn.MelodicSamplerData")
      .inherit<FComponent>()
      .member<FUri, &FMelodicSamplerData::mSampleUri>("mSampleUri");
}

} // namespace vantrel::flip_model
