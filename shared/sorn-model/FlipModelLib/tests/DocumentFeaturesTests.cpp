// The vocabulary of document features and the tolerant comparison that tells
// whether a parameter stands at its default.

#include "vantrel/flip_model/DocumentFeatures.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <string>

namespace vantrel::flip_model
{
namespace
{

TEST(DocumentFeaturesTest, TheKnownSetHoldsExactlyTheTwentyTwoNames)
{
  const std::set<std::string> expected{
      "Groove",
      "Compressor Device",
      "Compressor Side Chain EQ",
      "Limiter Advanced Modes",
      "Limiter Continuous Channel Link",
      "Limiter Mid/Side Processing",
      "Limiter Maximizer Mode",
      "Drum Sampler Modulation",
      "Drum Sampler Playback Effects",
      "Drum Sampler 12dB Low-Pass Filter",
      "Drum Sampler Peak Filter",
      "Drum Sampler Slide Modulation",
      "Saturator BassShaper Curve Type",
      "Saturator Hard Post Clip",
      "Echo Repitch Smoothing Time",
      "Morvix High Quality Mode",
      "Drum Sampler Pitch > Env",
      "Auto Filter Device",
      "Zolvane Device",
      "Auto Pan Device",
      "Audio Clip Properties",
      "Kesmar Device",
  };
  ASSERT_EQ(expected.size(), 22u);
  EXPECT_EQ(knownDocumentFeatures(), expected);
  EXPECT_EQ(&knownDocumentFeatures(), &knownDocumentFeatures());
  EXPECT_EQ(kFeatureLimiterContinuousChanLink, "Limiter Continuous Channel Link");
  EXPECT_EQ(kFeatureMorvixHiQualityMode, "Morvix High Quality Mode");
  EXPECT_EQ(kFeatureDrumSamplerPitchToEnvelopeModulation, "Drum Sampler Pitch > Env");
}

TEST(DocumentFeaturesTest, ANameIsKnownOnlyByteForByte)
{
  const struct
  {
    const char* name;
    bool known;
  } cases[] = {
      {"Groove", true},  {"Kesmar Device", true}, {"Drum Sampler Pitch > Env", true},
      {"groove", false}, {"Groove ", false},      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(knownDocumentFeatures().count(c.name), c.known ? 1u : 0u) << '"' << c.name << '"';
}

TEST(AlmostEqualFloatsTest, EqualWithinTheSinglePrecisionBoundOfTheSum)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct
  {
    double a;
    double b;
    int ulps;
    bool equal;
  } cases[] = {
      {1.0, 1.0, 1, true},
      {0.0, 0.0, 1, true},
      {0.0, 1e-300, 1, false},
      {1.0, 1.0 + 1e-9, 1, true},
      {1.0, 1.001, 1, false},
      {-2.5, -2.5, 1, true},
      // The bound grows with ulps: 4 steps of 2 (the sum) at single precision.
      {1.0, 1.0 + 4e-7, 1, false},
      {1.0, 1.0 + 4e-7, 2, true},
      {nan, nan, 1, false},
      {nan, 1.0, 1000, false},
      {1.0, nan, 1000, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(almostEqualFloats(c.a, c.b, c.ulps), c.equal) << c.a << " " << c.b << " " << c.ulps;
}

// The rule written out with every conversion spelled.
bool referenceAlmostEqual(double a, double b, int ulps)
{
  const float sum = static_cast<float>(a + b);
  const float magnitude = static_cast<float>(std::fabs(static_cast<double>(sum)));
  const float scaled = static_cast<float>(magnitude * static_cast<float>(1.1920929e-7f));
  const float bound = static_cast<float>(scaled * static_cast<float>(ulps));
  return std::fabs(a - b) <= static_cast<double>(bound);
}

TEST(AlmostEqualFloatsTest, AgreesWithTheReferenceNearEquality)
{
  const std::uint64_t seed = 20261218;
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> magnitude(-30.0, 30.0);
  std::uniform_real_distribution<double> steps(-4.0, 4.0);
  std::uniform_int_distribution<int> ulpsOf(0, 8);
  int equalCount = 0;
  for (int i = 0; i < 20000; ++i)
  {
    const double a = std::ldexp(1.0, static_cast<int>(magnitude(random))) * (1.0 + steps(random) / 8.0);
    const int ulps = ulpsOf(random);
    // Offsets of a few single-precision steps of the sum, either side of the bound.
    const double b = a + a * steps(random) * 1.1920929e-7;
    const bool expected = referenceAlmostEqual(a, b, ulps);
    equalCount += expected ? 1 : 0;
    ASSERT_EQ(almostEqualFloats(a, b, ulps), expected)
        << "seed " << seed << " a " << a << " b " << b << " ulps " << ulps;
  }
  // Both answers occur often enough to mean something.
  EXPECT_GT(equalCount, 2000);
  EXPECT_LT(equalCount, 18000);
}

} // namespace
} // namespace vantrel::flip_model
