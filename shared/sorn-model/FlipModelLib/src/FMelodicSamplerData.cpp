#include "vantrel/flip_model/FMelodicSamplerData.h"

#include "detail/OptionalUri.h"
#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

void FMelodicSamplerData::setSampleUri(const estd::optional<network::uri>& oUri)
{
  VANTREL_MODEL_REQUIRE((!(oUri.has_value()) || (!oUri->empty())));
  detail::storeOptionalUri(mSampleUri, oUri);
}

estd::optional<network::uri> FMelodicSamplerData::sampleUri() const
{
  return detail::optionalUri(mSampleUri);
}

void FMelodicSamplerData::declare()
{
  flip::Class<FMelodicSamplerData>::declare()
      .name("sorn.MelodicSamplerData")
      .inherit<FComponent>()
      .member<FUri, &FMelodicSamplerData::mSampleUri>("mSampleUri");
}

} // namespace vantrel::flip_model
