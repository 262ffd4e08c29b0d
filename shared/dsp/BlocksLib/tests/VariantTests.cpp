#include "BlocksVariantSoak.h"

#include "vantrel/realtime/NoDenormalScope.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace
{
constexpr float kRates[] = {44100.0f, 48000.0f, 96000.0f};
// Half a second of audio per variant and rate keeps the suite short under sanitizers;
// the soak program (BlocksLib_soak) runs the same for minutes.
constexpr double kSeconds = 0.5;
} // namespace

TEST(DelayVariantsTest, EveryTickStaysFiniteAndAllocatesNothing)
{
  vantrel::realtime::NoDenormalScope noDenormals;
  std::mt19937 random(2718);
  for (float rate : kRates)
  {
    blocks::delay::Delay d(rate);
    for (std::size_t index = 0; index < blocks::delay::Delay::Ticker::kSlotCount; ++index)
    {
      if (!d.ticker().isSlotFilled(index))
        continue;
      const auto result = blocks::testing::soakDelayVariant(d, index, std::uint64_t(rate * kSeconds), random);
      EXPECT_TRUE(result.finite) << "rate " << rate << " variant " << index;
      EXPECT_EQ(result.allocations, 0u) << "rate " << rate << " variant " << index;
    }
  }
}

TEST(CompressorVariantsTest, EveryTickStaysFiniteAndAllocatesNothing)
{
  vantrel::realtime::NoDenormalScope noDenormals;
  using blocks::compressor::CompressorModel;
  using blocks::compressor::EnvelopeFollowerMode;
  std::mt19937 random(3141);
  for (float rate : kRates)
  {
    blocks::compressor::SornCompressor c(rate);
    for (auto mode : {EnvelopeFollowerMode::Linear, EnvelopeFollowerMode::Log})
      for (auto model : {CompressorModel::Peak, CompressorModel::Rms, CompressorModel::Expand})
        for (bool autoRelease : {false, true})
        {
          const auto result = blocks::testing::soakCompressorVariant(c, mode, model, autoRelease, std::uint64_t(rate * 2.0 * kSeconds), random);
          EXPECT_TRUE(result.finite) << "rate " << rate << " mode " << int(mode) << " model " << int(model);
          EXPECT_EQ(result.allocations, 0u);
        }
  }
}
