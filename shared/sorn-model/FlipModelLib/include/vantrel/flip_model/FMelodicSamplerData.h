#pragma once

// Per-device data of the melodic sampler: the sample it plays.

#include "flip/Object.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/network/Uri.h"

namespace vantrel::flip_model
{

class FMelodicSamplerData : public FComponent
{
public:
  static void declare();

  FMelodicSamplerData() = default;

  // Empty for no sample. Model requirement: a given URI is not empty.
  void setSampleUri(const estd::optional<network::uri>& oUri);
  estd::optional<network::uri> sampleUri() const;
  FUri& sampleUriRef() { return mSampleUri; }
  const FUri& sampleUriRef() const { return mSampleUri; }

private:
  FUri mSampleUri;
};

} // namespace vantrel::flip_model
