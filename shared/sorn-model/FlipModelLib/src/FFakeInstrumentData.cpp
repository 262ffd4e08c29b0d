#include "vantrel/flip_model/FFakeInstrumentData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FFakeInstrumentData::FFakeInstrumentData(flip::Default&) {}

void FFakeInstrumentData::declare()
{
  flip::Class<FFakeInstrumentData>::declare()
      .name("sorn.FakeInstrumentData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FFakeInstrumentData::mVisualizerCount>("mVisualizerCount")
      .member<flip::String, &FFakeInstrumentData::mBlobB>("mBlobB");
}

} // namespace vantrel::flip_model
