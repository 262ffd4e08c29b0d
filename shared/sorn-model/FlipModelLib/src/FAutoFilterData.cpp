#include "vantrel/flip_model/FAutoFilterData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FAutoFilterData::declare()
{
  flip::Class<FAutoFilterData>::declare()
      .name("sorn.AutoFilterData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FAutoFilterData::mVisualizerCount>("mVisualizerCount");
}

} // namespace vantrel::flip_model
