#include "vantrel/dsp/DryWet.h"
#include "vantrel/dsp/FastDb.h"
#include "vantrel/dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantrel::dsp;

namespace
{
float dbToAmp(float db)
{
  return fastExp2(db * 0.05f * 3.321928f);
}
} // namespace

TEST(FastMathTest, Exp2StaysWithinItsErrorOverADenseGrid)
{
  double worst = 0.0;
  for (float x = -120.0f; x < 120.0f; x += 0.0037f)
  {
    const double exact = std::exp2(static_cast<double>(x));
    worst = std::max(worst, std::abs(fastExp2(x) - exact) / exact);
  }
  EXPECT_LT(worst, 1e-5);
}

TEST(FastMathTest, Exp2PolynomialAloneIsCloseOnTheUnitInterval)
{
  double worst = 0.0;
  for (int i = 0; i < 100000; ++i)
  {
    const float x = static_cast<float>(i) / 100000.0f;
    const double exact = std::exp2(static_cast<double>(x));
    worst = std::max(worst, std::abs(detail::exp2Fraction(x) - exact) / exact);
  }
  EXPECT_LT(worst, 4e-6);
}

TEST(FastMathTest, Exp2GivesTheBindingGainsAndItsEnds)
{
  EXPECT_EQ(dbToAmp(10.0f), 3.1622686f);
  EXPECT_NEAR(dbToAmp(-6.5f), 0.4731525f, 3e-8f);
  EXPECT_EQ(dbToAmp(0.0f), 1.0f);
  EXPECT_EQ(fastExp2(-127.0f), 0.0f);
  EXPECT_EQ(fastExp2(-500.0f), 0.0f);
  EXPECT_EQ(fastExp2(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_TRUE(std::isinf(fastExp2(128.0f)));
  // The decibel conversion of the song levels keeps its own rounding: the two
  // may differ by one unit in the last place, as at +6 dB.
  EXPECT_LE(std::abs(fastDbToAmp(6.0f) - dbToAmp(6.0f)), std::nextafter(2.0f, 3.0f) - 2.0f);
}

TEST(FastMathTest, Log2StaysCloseOverADenseGrid)
{
  double worst = 0.0;
  for (float x = 1e-30f; x < 1e30f; x *= 1.0013f)
    worst = std::max(worst, std::abs(fastLog2(x) - std::log2(static_cast<double>(x))));
  EXPECT_LT(worst, 1e-4);
  EXPECT_EQ(fastLog2(1.0f), 0.0f);
  EXPECT_EQ(fastLog2(8.0f), 3.0f);
}

TEST(FastMathTest, TanFollowsTheLibraryUpToItsLimit)
{
  double worst = 0.0;
  for (float x = 0.0001f; x <= 1.2f; x += 0.0001f)
  {
    const double exact = std::tan(static_cast<double>(x));
    worst = std::max(worst, std::abs(fastTan(x) - exact) / exact);
  }
  EXPECT_LT(worst, 5e-6);
  // Near the limit it is coarser but still finite and steep.
  EXPECT_NEAR(fastTan(1.5668694f), std::tan(1.5668694), 0.03 * std::tan(1.5668694));
  // Angles past the limit are designed as if they were at it.
  EXPECT_EQ(prewarpedCoefficient(3.2f), prewarpedCoefficient(10.0f));
  EXPECT_EQ(prewarpedCoefficient(3.2f), 2.0f * fastTan(1.5668694f));
  EXPECT_TRUE(std::isfinite(prewarpedCoefficient(3.2f)));
}

TEST(FastMathTest, SineIsCloseOnItsHalfPeriod)
{
  double worst = 0.0;
  for (float x = -1.5707964f; x <= 1.5707964f; x += 0.0001f)
    worst = std::max(worst, std::abs(fastSin(x) - std::sin(static_cast<double>(x))));
  EXPECT_LT(worst, 2e-6);
  EXPECT_EQ(fastSin(0.0f), 0.0f);
}

TEST(FastMathTest, RoundedExp2AndOnePoleCoefficientsInBothPrecisions)
{
  for (double x = -60.0; x < 60.0; x += 0.013)
  {
    EXPECT_NEAR(fastExp2Rounded(x) / std::exp2(x), 1.0, 1e-5) << x;
    EXPECT_NEAR(fastExp2Rounded(static_cast<float>(x)) / std::exp2(x), 1.0, 1e-5) << x;
  }
  // Halves round away from zero: 0.5 takes the integer part 1, -0.5 takes -1.
  EXPECT_NEAR(fastExp2Rounded(0.5f), std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(fastExp2Rounded(-0.5), std::sqrt(0.5), 1e-6);
  EXPECT_EQ(fastExp2Rounded(-200.0f), 0.0f);

  EXPECT_EQ(fastOnePoleCoefficient(0.0f, 48000.0f), 1.0f);
  EXPECT_EQ(fastOnePoleCoefficient(0.0, 48000.0), 1.0);
  EXPECT_NEAR(fastOnePoleCoefficient(0.01f, 48000.0f) / (1.0f - std::exp(-1.0f / 480.0f)), 1.0f, 1e-4f);
  EXPECT_NEAR(fastOnePoleCoefficient(0.5, 44100.0, 6.9077589) / (1.0 - std::exp(-6.9077589 / 22050.0)), 1.0, 1e-4);
}

TEST(DryWetTest, GainsOfEachLaw)
{
  struct Case
  {
    const char* name;
    DryWetGainMode mode;
    float ratio;
    float dry;
    float wet;
  };
  const Case cases[] = {
      {"linear half", DryWetGainMode::Linear, 0.25f, 0.75f, 0.25f},
      {"unknown law is linear", static_cast<DryWetGainMode>(7), 0.25f, 0.75f, 0.25f},
      {"s-curve dry", DryWetGainMode::SCurve, 0.0f, 1.0f, 0.0f},
      {"s-curve half", DryWetGainMode::SCurve, 0.5f, 0.5f, 0.5f},
      {"s-curve wet", DryWetGainMode::SCurve, 1.0f, 0.0f, 1.0f},
      {"equal power dry", DryWetGainMode::EqualPowerSCurve, 0.0f, 1.0f, 0.0f},
      {"equal power half", DryWetGainMode::EqualPowerSCurve, 0.5f, 0.70710677f, 0.70710677f},
      {"equal power wet", DryWetGainMode::EqualPowerSCurve, 1.0f, 0.0f, 1.0f},
      {"square root", DryWetGainMode::SquareRoot, 0.25f, std::sqrt(0.75f), 0.5f},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto gains = computeDryWetGains(c.ratio, c.mode);
    EXPECT_NEAR(gains.dry, c.dry, 2e-6f);
    EXPECT_NEAR(gains.wet, c.wet, 2e-6f);
  }
  // Along the S-curve the gains sum to 1, and with equal power their squares do.
  for (float r = 0.0f; r <= 1.0f; r += 0.01f)
  {
    const auto s = computeDryWetGains(r, DryWetGainMode::SCurve);
    EXPECT_NEAR(s.dry + s.wet, 1.0f, 1e-6f);
    const auto p = computeDryWetGains(r, DryWetGainMode::EqualPowerSCurve);
    EXPECT_NEAR(p.dry * p.dry + p.wet * p.wet, 1.0f, 1e-5f);
  }
}
