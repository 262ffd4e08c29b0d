#include "vantrel/flip_model/FDrumSamplerData.h"

#include "detail/OptionalUri.h"
#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

void FDrumSamplerData::setSampleUri(const estd::optional<network::uri>& oUri)
{
  VANTREL_MODEL_REQUIRE((!(oUri.has_value()) || (!oUri->empty())));
  detail::storeOptionalUri(mSampleUri, oUri);
}

estd::optional<network::uri> FDrumSamplerData::sampleUri() const
{
  return detail::optionalUri(mSampleUri);
}

void FDrumSamplerData::declare()
{
  flip::Class<FDrumSamplerData>::declare()
      .name("sorn.DrumCellData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FDrumSamplerData::mVisualizerCount>("mVisualizerCount")
      .member<FUri, &FDrumSamplerData::mSampleUri>("mSampleUri");
}

} // namespace vantrel::flip_model
