#include "vantrel/flip_model/DocumentFeatures.h"

#include <cmath>
#include <limits>

namespace vantrel::flip_model
{

const std::set<std::string>& knownDocumentFeatures()
{
  static const std::set<std::string> features{
      kFeatureGroove,
      kFeatureCompressor,
      kFeatureCompressorSideChainEq,
      kFeatureLimiterAdvancedModes,
      kFeatureLimiterContinuousChanLink,
      kFeatureLimiterMidSideProcessing,
      kFeatureLimiterMaximizerMode,
      kFeatureDrumSamplerModulation,
      kFeatureDrumSamplerPlaybackEffects,
      kFeatureDrumSampler12dBLowPassFilter,
      kFeatureDrumSamplerPeakFilter,
      kFeatureDrumSamplerSlideModulation,
      kFeatureSaturatorBassShaperCurve,
      kFeatureSaturatorPostClipHard,
      kFeatureEchoRepitchSmoothingTime,
      kFeatureMorvixHiQualityMode,
      kFeatureDrumSamplerPitchToEnvelopeModulation,
      kFeatureAutoFilter,
      kFeatureZolvane,
      kFeatureAutoPan,
      kFeatureAudioClipProperties,
      kFeatureKesmar,
  };
  return features;
}

bool almostEqualFloats(double a, double b, int ulps)
{
  if (std::isnan(a) || std::isnan(b))
    return false;
  // The bound is computed in single precision, in this order.
  const float sum = static_cast<float>(a + b);
  const float bound = std::abs(sum) * std::numeric_limits<float>::epsilon() * static_cast<float>(ulps);
  return std::abs(a - b) <= static_cast<double>(bound);
}

} // namespace vantrel::flip_model
