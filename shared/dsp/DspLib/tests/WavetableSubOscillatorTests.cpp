#include "vantrel/testing/AllocationCounter.h"
#include "vantrel/blocks/wavetable/WavetableSubOscillator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace vantrel::blocks::wavetable;

namespace
{
constexpr float kRate = 44100.0f;
} // namespace

TEST(PolynomialSine, FollowsTheSineOverOneCycle)
{
  struct Case
  {
    float phase;
    float value;
  };
  for (const auto& c : {Case{0.0f, 0.0f}, Case{0.25f, 1.0f}, Case{0.5f, 0.0f}, Case{0.75f, -1.0f}})
    EXPECT_NEAR(detail::polynomialSine(c.phase), c.value, 2e-6f) << c.phase;
  for (float p = 0.0f; p < 1.0f; p += 0.01f)
    EXPECT_NEAR(detail::polynomialSine(p), std::sin(2.0f * std::numbers::pi_v<float> * p), 1e-5f) << p;
}

TEST(WavetableSubOscillator, FreshOscillatorIsSilentAndOnlyTheFilteredOffsetSounds)
{
  WavetableSubOscillator osc(kRate);
  const float b0 = osc.dcFilterB0();
  EXPECT_EQ(osc.dcFilterB1(), -b0);
  // d for a silent sine: the clipper's answer to the offset 0.3.
  const float d = (-0.3125f + 0.75f - 0.3125f * 0.3125f) * 0.9216685f;
  EXPECT_NEAR(d, 0.3132f, 1e-4f);
  EXPECT_FLOAT_EQ(osc.tick(), b0 * d);
  float previous = b0 * d;
  for (int i = 0; i < 1000; ++i)
  {
    const float y = osc.tick();
    ASSERT_LT(y, previous) << "the DC filter's answer decays";
    ASSERT_GT(y, 0.0f);
    previous = y;
  }
}

TEST(WavetableSubOscillator, DcFilterIsAFiveHertzHighPass)
{
  const WavetableSubOscillator osc(48000.0f);
  // Bilinear first-order high-pass: g = 2 tan(pi 5 / rate).
  const double g = 2.0 * std::tan(std::numbers::pi * 5.0 / 48000.0);
  EXPECT_NEAR(osc.dcFilterB0(), 2.0 / (g + 2.0), 1e-6);
  EXPECT_NEAR(osc.dcFilterA1(), (g - 2.0) / (g + 2.0), 1e-6);
}

TEST(WavetableSubOscillator, ToneSetsDriveAndMix)
{
  WavetableSubOscillator osc(kRate);
  EXPECT_EQ(osc.drive(), 1.0f);
  EXPECT_EQ(osc.toneMix(), 1.0f);
  osc.setTone(0.0f);
  EXPECT_EQ(osc.drive(), 1.0f);
  EXPECT_EQ(osc.toneMix(), 0.0f);
  osc.setTone(0.5f);
  EXPECT_EQ(osc.drive(), 17.0f);
  EXPECT_EQ(osc.toneMix(), 1.0f);
  osc.setTone(0.1f);
  EXPECT_FLOAT_EQ(osc.toneMix(), 0.3f);
}

TEST(WavetableSubOscillator, PolynomialModelStartsAtTheGivenPhase)
{
  WavetableSubOscillator osc(kRate);
  osc.setSineModel(SineModel::Polynomial);
  osc.setTone(0.0f);
  osc.setFrequency(441.0f);
  osc.resetPhase(0.25f);
  EXPECT_NEAR(osc.tick(), 1.0f, 2e-6f);
  EXPECT_NEAR(osc.tick(), std::sin(2.0f * std::numbers::pi_v<float> * 0.26f), 1e-5f);
}

TEST(WavetableSubOscillator, BothModelsProduceTheSameSine)
{
  for (const auto model : {SineModel::Recursive, SineModel::Polynomial})
  {
    SCOPED_TRACE(static_cast<int>(model));
    WavetableSubOscillator osc(kRate);
    osc.setTone(0.0f);
    osc.setSineModel(model);
    osc.setFrequency(110.0f);
    for (int n = 0; n < 44100; ++n)
    {
      const double expected = std::sin(2.0 * std::numbers::pi * 110.0 * n / 44100.0);
      ASSERT_NEAR(osc.tick(), expected, 2e-3) << n;
    }
  }
}

TEST(WavetableSubOscillator, RecursiveResetPhaseSetsBothComponents)
{
  SwitchableSineOscillator<float> osc;
  osc.setModel(SineModel::Recursive, 0.01f);
  osc.setPhase(0.5f);
  const auto& state = std::get<SwitchableSineOscillator<float>::RecursiveState>(osc.state());
  EXPECT_NEAR(state.y, 0.0f, 1e-6f);
  EXPECT_EQ(state.x, -1.0f);
  osc.setPhase(0.9f);
  EXPECT_GT(std::get<SwitchableSineOscillator<float>::RecursiveState>(osc.state()).x, 0.0f);
}

TEST(WavetableSubOscillator, SwitchingModelRestartsAtPhaseZeroEvenForTheActiveModel)
{
  for (const auto model : {SineModel::Recursive, SineModel::Polynomial})
  {
    SCOPED_TRACE(static_cast<int>(model));
    WavetableSubOscillator osc(kRate);
    osc.setTone(0.0f);
    osc.setSineModel(model);
    osc.setFrequency(1000.0f);
    for (int i = 0; i < 17; ++i)
      osc.tick();
    osc.setSineModel(model);
    EXPECT_EQ(osc.sineModel(), model);
    EXPECT_NEAR(osc.tick(), 0.0f, 1e-6f);
    // The recursion's ellipse puts its second sample slightly off the exact sine.
    EXPECT_NEAR(osc.tick(), std::sin(2.0f * std::numbers::pi_v<float> * 1000.0f / kRate), 1e-3f);
  }
}

TEST(WavetableSubOscillator, FullToneIsTheFilteredSaturatedSineWithoutDc)
{
  WavetableSubOscillator osc(kRate);
  osc.setSineModel(SineModel::Polynomial);
  osc.setFrequency(100.0f);
  osc.setTone(1.0f);
  // Let the DC filter settle, then average whole cycles.
  for (int i = 0; i < 5 * 44100; ++i)
    osc.tick();
  double sum = 0.0;
  float peak = 0.0f;
  for (int i = 0; i < 44100; ++i)
  {
    const float y = osc.tick();
    sum += y;
    peak = std::max(peak, std::abs(y));
  }
  EXPECT_NEAR(sum / 44100.0, 0.0, 1e-3);
  EXPECT_LT(peak, 2.0f * 0.9216685f);
  EXPECT_GT(peak, 0.5f);
}

TEST(WavetableSubOscillator, TicksAllocateNothing)
{
  WavetableSubOscillator osc(kRate);
  vantrel::testing::AllocationCounter counter;
  osc.setSineModel(SineModel::Polynomial);
  osc.setFrequency(55.0f);
  osc.setTone(0.4f);
  float sum = 0.0f;
  for (int i = 0; i < 256; ++i)
    sum += osc.tick();
  osc.setSineModel(SineModel::Recursive);
  for (int i = 0; i < 256; ++i)
    sum += osc.tick();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(std::isfinite(sum));
}
