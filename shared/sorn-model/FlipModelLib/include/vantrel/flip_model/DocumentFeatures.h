#pragma once

// The names a song file lists under "metadata.usedFeatures" for features it
// uses (certain devices, device settings and clip properties), so that a
// program opening the file can tell which of them it does not know. Values
// are compared byte for byte; some differ from their constant's name.

#include <set>
#include <string>

namespace vantrel::flip_model
{

inline const std::string kFeatureGroove = "Groove";
inline const std::string kFeatureCompressor = "Compressor Device";
inline const std::string kFeatureCompressorSideChainEq = "Compressor Side Chain EQ";
inline const std::string kFeatureLimiterAdvancedModes = "Limiter Advanced Modes";
inline const std::string kFeatureLimiterContinuousChanLink = "Limiter Continuous Channel Link";
inline const std::string kFeatureLimiterMidSideProcessing = "Limiter Mid/Side Processing";
inline const std::string kFeatureLimiterMaximizerMode = "Limiter Maximizer Mode";
inline const std::string kFeatureDrumSamplerModulation = "Drum Sampler Modulation";
inline const std::string kFeatureDrumSamplerPlaybackEffects = "Drum Sampler Playback Effects";
inline const std::string kFeatureDrumSampler12dBLowPassFilter = "Drum Sampler 12dB Low-Pass Filter";
inline const std::string kFeatureDrumSamplerPeakFilter = "Drum Sampler Peak Filter";
inline const std::string kFeatureDrumSamplerSlideModulation = "Drum Sampler Slide Modulation";
inline const std::string kFeatureSaturatorBassShaperCurve = "Saturator BassShaper Curve Type";
inline const std::string kFeatureSaturatorPostClipHard = "Saturator Hard Post Clip";
inline const std::string kFeatureEchoRepitchSmoothingTime = "Echo Repitch Smoothing Time";
inline const std::string kFeatureMorvixHiQualityMode = "Morvix High Quality Mode";
inline const std::string kFeatureDrumSamplerPitchToEnvelopeModulation = "Drum Sampler Pitch > Env";
inline const std::string kFeatureAutoFilter = "Auto Filter Device";
inline const std::string kFeatureZolvane = "Zolvane Device";
inline const std::string kFeatureAutoPan = "Auto Pan Device";
inline const std::string kFeatureAudioClipProperties = "Audio Clip Properties";
inline const std::string kFeatureKesmar = "Kesmar Device";

// Every feature name above; built once (safe against concurrent first calls),
// the same object on every call, readable from any thread.
const std::set<std::string>& knownDocumentFeatures();

// Whether `a` and `b` are equal within `ulps` single-precision steps of their
// sum's magnitude: |a - b| <= float(|float(a + b)| * epsilon * float(ulps)).
// Not-a-number equals nothing.
bool almostEqualFloats(double a, double b, int ulps);

} // namespace vantrel::flip_model
