#include "vantrel/dsp/FilterDesign.h"
#include "vantrel/dsp/WindowPrototypes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

using namespace vantrel::dsp;

namespace
{
// Modified Bessel function of order 0 by its power series, independent of the library's.
double besselI0(double x)
{
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k < 60; ++k)
  {
    term *= (x / 2.0) * (x / 2.0) / (static_cast<double>(k) * static_cast<double>(k));
    sum += term;
  }
  return sum;
}
} // namespace

TEST(KaiserDesign, BetaFollowsTheAttenuationBands)
{
  struct Case
  {
    double ripple;
    double beta;
    double tolerance;
  };
  const Case cases[] = {
      {0.001, 5.65326, 1e-9},                                                              // 60 dB: 0.1102 * (60 - 8.7)
      {0.1, 0.0, 0.0},                                                                     // 20 dB: no shaping
      {0.01, 3.39532, 1e-5},                                                               // 40 dB
      {std::pow(10.0, -50.0 / 20.0), 0.5842 * std::pow(29.0, 0.4) + 0.07886 * 29.0, 1e-9}, // 50 dB: upper band edge
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.ripple);
    EXPECT_NEAR(kaiserBeta(c.ripple), c.beta, c.tolerance);
  }
}

TEST(KaiserDesign, LengthIsUnroundedAndOneBelowTheFormulasRange)
{
  // 60 dB over a quarter of the band: (60 - 7.95) / (14.36 * (pi / 4) / 2 pi) + 1.
  EXPECT_NEAR(kaiserLength(std::numbers::pi / 4.0, 0.001), (60.0 - 7.95) / (14.36 / 8.0) + 1.0, 1e-9);
  for (const double width : {0.01, 0.5, 3.0})
    EXPECT_EQ(kaiserLength(width, 0.5), 1.0) << width;
}

TEST(FirOversamplingDesign, DelayIsHalfTheKaiserLengthRoundedUp)
{
  const auto byDelay = FirOversamplingFilterParameters::designWithDelay(6, 0.001);
  EXPECT_EQ(byDelay.delay, 6u);
  EXPECT_NEAR(byDelay.beta, 5.65326, 1e-9);

  // Transition pi - 0.75 pi: length 29.997..., so (length - 1) / 2 = 14.499... rounds up to 15.
  const auto byEdge = FirOversamplingFilterParameters::designWithPassbandEdge(0.75 * std::numbers::pi, 0.001);
  EXPECT_EQ(byEdge.delay, 15u);
  EXPECT_NEAR(byEdge.beta, 5.65326, 1e-9);

  std::ostringstream text;
  text << byDelay;
  EXPECT_EQ(text.str(), "FirOversamplingFilterParameters{delay: 6, beta: 5.65326}");
}

TEST(ParallelAllpassStructure, WithoutSectionsIsHalfAUnitDelay)
{
  const ParallelAllpassStructureCoefficients none;
  for (const double omega : {0.1, 1.0, 2.5})
  {
    EXPECT_NEAR(none.phaseShift(omega), -omega / 2.0, 1e-15);
    EXPECT_NEAR(none.delay(omega), 0.25, 1e-12);
  }
}

TEST(ParallelAllpassStructure, EachSectionAddsItsAllpassPhase)
{
  const ParallelAllpassStructureCoefficients structure{{0.5, -0.25}};
  const double omega = 0.7;
  const double expected =
      (-2.0 * std::atan((0.5 / 1.5) * std::tan(omega)) - 2.0 * std::atan((1.25 / 0.75) * std::tan(omega)) - omega)
      / 2.0;
  EXPECT_NEAR(structure.phaseShift(omega), expected, 1e-12);
  const double slope = (structure.phaseShift(0.8 * omega) - structure.phaseShift(1.25 * omega)) / (2.0 * 0.45 * omega);
  EXPECT_NEAR(structure.delay(omega), slope, 1e-12);
}

TEST(WindowPrototypes, MakeTheTaggedKindInItsIndexOrder)
{
  EXPECT_EQ(WindowPrototypes::makeKaiser(16, 3.0).kind.index(), 0u);
  EXPECT_EQ(WindowPrototypes::makeHann(16, Sampling::Periodic).kind.index(), 1u);
  EXPECT_EQ(WindowPrototypes::makeBlackman(16, Sampling::Symmetric).kind.index(), 2u);
  EXPECT_EQ(WindowPrototypes::makeRect(16).kind.index(), 3u);
  EXPECT_EQ(WindowPrototypes::makeHann(16, Sampling::Periodic), WindowPrototypes::makeHann(16, Sampling::Periodic));
  EXPECT_NE(WindowPrototypes::makeHann(16, Sampling::Periodic), WindowPrototypes::makeHann(16, Sampling::Symmetric));
  EXPECT_EQ(WindowPrototypes::makeBlackman(9, Sampling::Symmetric).length(), 9u);

  std::ostringstream text;
  text << WindowPrototypes::makeHann(8, Sampling::Periodic) << " " << WindowPrototypes::makeKaiser(4, 2.5);
  EXPECT_EQ(text.str(), "Hann{length: 8, sampling: Periodic} Kaiser{length: 4, beta: 2.5}");
}

TEST(WindowPrototypes, GenerateTheirTables)
{
  struct Case
  {
    const char* name;
    WindowPrototype prototype;
    std::vector<double> values;
  };
  const double beta = 5.65326;
  const double i0 = besselI0(beta);
  const Case cases[] = {
      {"symmetric Hann", WindowPrototypes::makeHann(5, Sampling::Symmetric), {0.0, 0.5, 1.0, 0.5, 0.0}},
      {"periodic Hann", WindowPrototypes::makeHann(4, Sampling::Periodic), {0.0, 0.5, 1.0, 0.5}},
      {"symmetric Blackman", WindowPrototypes::makeBlackman(5, Sampling::Symmetric), {0.0, 0.34, 1.0, 0.34, 0.0}},
      {"periodic Blackman", WindowPrototypes::makeBlackman(4, Sampling::Periodic), {0.0, 0.34, 1.0, 0.34}},
      {"rectangle", WindowPrototypes::makeRect(3), {1.0, 1.0, 1.0}},
      {"Kaiser",
       WindowPrototypes::makeKaiser(5, beta),
       {1.0 / i0, besselI0(beta * std::sqrt(0.75)) / i0, 1.0, besselI0(beta * std::sqrt(0.75)) / i0, 1.0 / i0}},
      {"Kaiser with beta 0 is a rectangle", WindowPrototypes::makeKaiser(4, 0.0), {1.0, 1.0, 1.0, 1.0}},
      {"single point", WindowPrototypes::makeHann(1, Sampling::Symmetric), {1.0}},
      {"empty", WindowPrototypes::makeBlackman(0, Sampling::Periodic), {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto table = generateWindow(c.prototype);
    ASSERT_EQ(table.size(), c.values.size());
    for (std::size_t i = 0; i < table.size(); ++i)
      EXPECT_NEAR(table[i], c.values[i], 1e-12) << i;
  }
}
