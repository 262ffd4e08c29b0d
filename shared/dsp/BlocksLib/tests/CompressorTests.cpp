#include "vantrel/blocks/compressor/SornCompressor.h"
#include "vantrel/realtime/NoDenormalScope.h"
#include "vantrel/testing/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using namespace vantrel::blocks::compressor;
using vantrel::dsp::StereoPair;
using vantrel::testing::AllocationCounter;

namespace
{
constexpr float kRate = 48000.0f;

float toDb(float amplitude)
{
  return 20.0f * std::log10(amplitude);
}

// A compressor with an unfiltered side chain and the given times.
std::unique_ptr<SornCompressor> makeCompressor(float attack, float release)
{
  auto c = std::make_unique<SornCompressor>(kRate);
  c->sideChainEq().setEnabled(false);
  c->setAttackTime(attack);
  c->setReleaseTime(release);
  return c;
}

// Textbook soft-knee static curve in dB, knee as full width.
float textbookGainDb(float levelDb, float thresholdDb, float ratio, float kneeDb)
{
  const float over = levelDb - thresholdDb;
  if (2.0f * over < -kneeDb)
    return 0.0f;
  if (2.0f * std::abs(over) <= kneeDb && kneeDb > 0.0f)
    return (1.0f / ratio - 1.0f) * (over + kneeDb / 2.0f) * (over + kneeDb / 2.0f) / (2.0f * kneeDb);
  return (1.0f / ratio - 1.0f) * over;
}

class CompressorTest : public ::testing::Test
{
  vantrel::realtime::NoDenormalScope mNoDenormals;
};
} // namespace

TEST_F(CompressorTest, SteadyStateGainFollowsTheSoftKneeCurve)
{
  for (auto mode : {EnvelopeFollowerMode::Log, EnvelopeFollowerMode::Linear})
    for (float ratio : {1.0f, 2.0f, 4.0f, 20.0f})
      for (float kneeDb : {0.0f, 6.0f, 18.0f})
      {
        auto c = makeCompressor(0.0f, 0.0f);
        c->setEnvelopeFollowerMode(mode);
        c->setThreshold(std::pow(10.0f, -20.0f / 20.0f));
        c->setCompressionRatio(ratio);
        // The block's knee is the half width in dB; the textbook takes the full width.
        c->setKnee(kneeDb / 2.0f);
        for (float levelDb = -50.0f; levelDb <= 6.0f; levelDb += 0.5f)
        {
          const float x = std::pow(10.0f, levelDb / 20.0f);
          StereoPair<float> y;
          for (int i = 0; i < 4; ++i)
            y = c->tick({x, x});
          const float expected = textbookGainDb(levelDb, -20.0f, ratio, kneeDb);
          ASSERT_NEAR(toDb(y.left / x), expected, 0.01f + 0.002f * std::abs(expected))
              << "mode " << int(mode) << " ratio " << ratio << " knee " << kneeDb << " level " << levelDb;
          ASSERT_EQ(y.left, y.right);
        }
      }
}

TEST_F(CompressorTest, AttackAndReleaseTimesShowInStepResponses)
{
  const float attack = 0.010f;
  const float release = 0.100f;
  auto c = makeCompressor(attack, release);
  c->setThreshold(std::pow(10.0f, -40.0f / 20.0f));
  c->setCompressionRatio(1000.0f);
  c->setKnee(0.0f);
  // Reduction in dB from -40 dB to 0 dB input: about 40 dB when settled.
  std::vector<float> gainDb;
  for (int i = 0; i < int(kRate); ++i)
    gainDb.push_back(toDb(c->tick({1.0f, 1.0f}).left));
  const float settled = gainDb.back();
  EXPECT_NEAR(settled, -40.0f, 0.1f);
  const auto firstBelow = [&](float level) {
    return std::find_if(gainDb.begin(), gainDb.end(), [&](float g) { return g <= level; }) - gainDb.begin();
  };
  EXPECT_NEAR(firstBelow(settled * (1.0f - std::exp(-1.0f))) / kRate, attack, 0.0003f);

  // Silence: the reduction falls to 1/e of itself after the release time.
  const float quiet = 1e-4f;
  std::vector<float> releaseDb;
  for (int i = 0; i < int(kRate); ++i)
    releaseDb.push_back(toDb(c->tick({quiet, quiet}).left / quiet));
  const auto reached = std::find_if(releaseDb.begin(), releaseDb.end(),
                                    [&](float g) { return g >= settled * std::exp(-1.0f); }) - releaseDb.begin();
  EXPECT_NEAR(reached / kRate, release, 0.002f);
}

TEST_F(CompressorTest, AutoReleaseWeightSettlesOnSteadyInputAndJumpsOnTransients)
{
  for (float level : {0.0f, 0.05f, 0.5f, 1.0f, 4.0f})
  {
    SCOPED_TRACE(level);
    auto c = makeCompressor(0.001f, 0.2f);
    c->setAutoReleaseEnabled(true);
    for (int i = 0; i < 3 * int(kRate); ++i)
      c->tick({level, level});
    EXPECT_GE(c->autoReleaseWeight(), 0.2f);
    EXPECT_LE(c->autoReleaseWeight(), 0.25f);
  }
  auto c = makeCompressor(0.001f, 0.2f);
  c->setAutoReleaseEnabled(true);
  for (int i = 0; i < int(kRate); ++i)
    c->tick({0.01f, 0.01f});
  const float before = c->autoReleaseWeight();
  c->tick({1.0f, 1.0f});
  EXPECT_GT(c->autoReleaseWeight(), before); // at once, not smoothed
  for (int i = 0; i < 480; ++i)
    c->tick({1.0f, 1.0f});
  EXPECT_GT(c->autoReleaseWeight(), 0.5f);
  // Silence after a loud passage: the coefficient goes briefly negative.
  for (int i = 0; i < 2 * int(kRate); ++i)
    c->tick({2.0f, 2.0f});
  float lowest = 1.0f;
  for (int i = 0; i < int(kRate) / 10; ++i)
  {
    c->tick({0.0f, 0.0f});
    lowest = std::min(lowest, c->releaseCoeff());
  }
  EXPECT_LT(lowest, 0.0f);
  // Switching it off restores the coefficient of the release time.
  c->setAutoReleaseEnabled(false);
  EXPECT_EQ(c->releaseCoeff(), c->coefficient(0.2f));
}

TEST_F(CompressorTest, GainSettersAndTheirEdgeValues)
{
  auto c = makeCompressor(0.0f, 0.0f);
  EXPECT_EQ(c->attackCoeff(), 1.0f);
  EXPECT_EQ(c->releaseCoeff(), 1.0f);
  EXPECT_EQ(c->ticker().filledSlotCount(), 12u);

  c->setThreshold(0.1f);
  c->setCompressionRatio(4.0f);
  EXPECT_EQ(c->makeupGain(), 1.0f);
  c->setMakeupEnabled(true);
  // Makeup gives back 70 % of the reduction a 0 dB level gets: 0.7 * 0.75 * 20 dB.
  EXPECT_NEAR(toDb(c->makeupGain()), 10.5f, 0.01f);
  c->setThreshold(1.0f);
  EXPECT_EQ(c->makeupGain(), 1.0f);
  c->setThreshold(0.1f);
  c->setCompressionRatio(1.0f);
  EXPECT_EQ(c->slope(), 0.0f);
  EXPECT_EQ(c->makeupGain(), 1.0f);

  c->setKnee(0.0f);
  EXPECT_EQ(c->halfInverseKnee(), 0.0f);
  c->setKnee(-3.0f);
  EXPECT_EQ(c->halfInverseKnee(), 0.0f);

  c->setOutputGain(0.0f);
  EXPECT_EQ(c->outputGain(), 1.0f);
  c->setOutputGain(-1000.0f);
  EXPECT_EQ(c->outputGain(), 0.0f);
  c->setOutputGain(10.0f);
  EXPECT_EQ(c->outputGain(), 3.1622686f);
}

TEST_F(CompressorTest, LinearModelChangesConvertTheLevelAndBadValuesAreIgnored)
{
  auto c = makeCompressor(0.0f, 0.0f);
  c->setEnvelopeFollowerMode(EnvelopeFollowerMode::Linear);
  c->tick({0.5f, 0.5f});
  const float peak = c->envelope();
  c->setCompressionModel(CompressorModel::Rms);
  EXPECT_EQ(c->envelope(), peak * peak);
  c->setCompressionModel(CompressorModel::Expand);
  EXPECT_EQ(c->envelope(), std::sqrt(peak * peak));
  const float expandLevel = c->envelope();
  c->setCompressionModel(CompressorModel::Peak);
  EXPECT_EQ(c->envelope(), expandLevel);

  c->setEnvelopeFollowerMode(EnvelopeFollowerMode::Log);
  c->setCompressionModel(CompressorModel::Rms);
  EXPECT_EQ(c->envelope(), expandLevel);

  // Values from outside the enumerations leave the block as it was, still ticking.
  c->setCompressionModel(static_cast<CompressorModel>(3));
  c->setCompressionModel(static_cast<CompressorModel>(-1));
  c->setEnvelopeFollowerMode(static_cast<EnvelopeFollowerMode>(7));
  EXPECT_EQ(c->compressionModel(), CompressorModel::Rms);
  EXPECT_EQ(c->envelopeFollowerMode(), EnvelopeFollowerMode::Log);
  EXPECT_FALSE(c->ticker().isEmpty());
  EXPECT_TRUE(std::isfinite(c->tick({0.3f, 0.2f}).left));
}

TEST_F(CompressorTest, ExpansionStopsAtTwentyDecibels)
{
  auto c = makeCompressor(0.0f, 0.0f);
  c->setCompressionModel(CompressorModel::Expand);
  c->setExpansionRatio(100.0f); // slope 0.99: upward expansion above the threshold
  c->setThreshold(0.001f);
  c->setKnee(0.0f);
  const auto y = c->tick({1.0f, 1.0f});
  EXPECT_EQ(y.left, 10.0f);
}

TEST_F(CompressorTest, DryOnlyIsExactSilenceStaysSilentAndResetRepeats)
{
  std::mt19937 random(7);
  std::uniform_real_distribution<float> sample(-2.0f, 2.0f);
  auto c = makeCompressor(0.003f, 0.05f);
  c->setThreshold(0.05f);
  c->setCompressionRatio(8.0f);
  c->setMakeupEnabled(true);
  c->setOutputGain(12.0f);
  c->setDryWet(0.0f);
  for (int i = 0; i < 1000; ++i)
  {
    const StereoPair<float> x{sample(random), sample(random)};
    ASSERT_EQ(c->tick(x), x);
  }

  auto silent = makeCompressor(0.003f, 0.05f);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(silent->tick({0.0f, 0.0f}), (StereoPair<float>{0.0f, 0.0f}));

  c->setDryWet(0.7f);
  c->setAutoReleaseEnabled(true);
  c->setCompressionModel(CompressorModel::Rms);
  std::vector<StereoPair<float>> input;
  for (int i = 0; i < 4000; ++i)
    input.push_back({sample(random), sample(random)});
  c->reset();
  std::vector<StereoPair<float>> first;
  for (const auto& x : input)
    first.push_back(c->tick(x));
  c->reset();
  for (std::size_t i = 0; i < input.size(); ++i)
    ASSERT_EQ(c->tick(input[i]), first[i]) << i;
}

TEST_F(CompressorTest, ConstructionAllocatesNothingAndSelectsLogPeak)
{
  AllocationCounter allocations;
  SornCompressor c(44100.0f);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(SornCompressor::Ticker::indexOf(EnvelopeFollowerMode::Log, CompressorModel::Peak, false), 8u);
  // The block's tick runs slot 8: a twin driven through that slot directly gives the same samples.
  SornCompressor twin(44100.0f);
  for (auto* block : {&c, &twin})
  {
    block->setAttackTime(0.001f);
    block->setReleaseTime(0.05f);
    block->setThreshold(0.1f);
  }
  for (int i = 0; i < 2000; ++i)
  {
    const StereoPair<float> x{std::sin(0.01f * i), std::cos(0.013f * i)};
    ASSERT_EQ(c.tick(x), twin.ticker().slot(8)(x)) << i;
  }
}
