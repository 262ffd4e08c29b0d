#include "vantrel/flip_model/FFakeInstrumentData.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

FFakeInstrumentData::FFakeInstrumentData(flip::Default&) {}

void FFakeInstrumentData::setBlobB(const std::string& blobB)
{
  VANTREL_MODEL_REQUIRE(blobB != "invalid");
  mBlobB = blobB;
}

void FFakeInstrumentData::declare()
{
  flip::Class<FFakeInstrumentData>::declare()
      .name("sorn.FakeInstrumentData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FFakeInstrumentData::mVisualizerCount>("mVisualizerCount")
      .member<flip::String, &FFakeInstrumentData::mBlobB>("mBlobB");
}

} // namespace vantrel::flip_model
