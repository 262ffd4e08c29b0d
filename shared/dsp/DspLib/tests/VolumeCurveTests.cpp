#include "vantrel/testing/AllocationCounter.h"
#include "vantrel/dsp/FastDb.h"
#include "vantrel/dsp/legacy/VolumeCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vantrel::dsp;
using namespace vantrel::dsp::legacy;

TEST(FastDb, ConversionsFollowTheExactLawsClosely)
{
  for (float db = -120.0f; db <= 24.0f; db += 0.37f)
  {
    EXPECT_NEAR(fastDbToAmp(db) / std::pow(10.0f, db / 20.0f), 1.0f, 2e-4f) << db;
    EXPECT_NEAR(fastAmpToDb(std::pow(10.0f, db / 20.0f)), db, 0.01f) << db;
  }
  EXPECT_EQ(fastDbToAmp(0.0f), 1.0f);
  EXPECT_EQ(fastDbToAmp(-765.0f), 0.0f);
  EXPECT_EQ(fastDbToAmp(-2000.0f), 0.0f);
  EXPECT_NEAR(fastAmpToDb(1.0f), 0.0f, 1e-6f);
}

TEST(VolumeCurve, FaderPointsInDecibels)
{
  struct Case
  {
    VolumeCurveId id;
    float position;
    float db;
    float tolerance;
  };
  // Between table points the levels deviate only by the fast approximations.
  const Case cases[] = {
      {VolumeCurveId::Curve0, 1.0f, 0.0f, 0.0f},     {VolumeCurveId::Curve0, 0.75f, -10.0f, 0.01f},
      {VolumeCurveId::Curve0, 0.5f, -20.0f, 0.01f},  {VolumeCurveId::Curve0, 0.25f, -34.8f, 0.05f},
      {VolumeCurveId::Curve0, 0.03f, -66.9f, 0.05f}, {VolumeCurveId::Curve0, 0.0f, -70.0f, 0.0f},
      {VolumeCurveId::Curve1, 1.0f, 6.0f, 0.0f},     {VolumeCurveId::Curve1, 0.75f, -4.0f, 0.01f},
      {VolumeCurveId::Curve1, 0.5f, -14.0f, 0.01f},  {VolumeCurveId::Curve2, 0.75f, -9.0f, 0.01f},
      {VolumeCurveId::Curve2, 0.5f, -24.0f, 0.01f},  {VolumeCurveId::Curve3, 0.75f, 14.0f, 0.01f},
      {VolumeCurveId::Curve3, 0.5f, 4.0f, 0.01f},    {VolumeCurveId::Curve6, 0.75f, -7.0f, 0.01f},
      {VolumeCurveId::Curve6, 0.5f, -17.0f, 0.01f},  {VolumeCurveId::Curve6, 0.25f, -27.0f, 0.01f},
      {VolumeCurveId::Curve6, -3.0f, -40.0f, 0.0f},  {VolumeCurveId::Curve6, 7.0f, 3.0f, 0.0f},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "curve " << static_cast<int>(c.id) << " at " << c.position);
    const VolumeCurve curve(c.id);
    EXPECT_NEAR(curve.linearToDb(c.position), c.db, c.tolerance);
  }
}

TEST(VolumeCurve, RangesAndEndAmplitudes)
{
  struct Case
  {
    VolumeCurveId id;
    float minDb;
    float maxDb;
    float ampAtZero;
  };
  const Case cases[] = {
      {VolumeCurveId::Curve0, -70.0f, 0.0f, 0.00031622886f}, {VolumeCurveId::Curve1, -70.0f, 6.0f, 0.00031622886f},
      {VolumeCurveId::Curve2, -70.0f, 6.0f, 0.00031622886f}, {VolumeCurveId::Curve3, -70.0f, 24.0f, 0.00031622886f},
      {VolumeCurveId::Curve4, -66.0f, 6.0f, 0.0005011856f},  {VolumeCurveId::Curve5, -42.0f, 0.0f, 0.007943256f},
      {VolumeCurveId::Curve6, -40.0f, 3.0f, 0.010000004f},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.id));
    const VolumeCurve curve(c.id);
    EXPECT_EQ(curve.minDb(), c.minDb);
    EXPECT_EQ(curve.maxDb(), c.maxDb);
    EXPECT_EQ(curve.linearToAmp(0.0f), c.ampAtZero);
    EXPECT_EQ(curve.linearToAmp(-1.0f), c.ampAtZero);
    EXPECT_EQ(curve.linearToAmp(2.0f), fastDbToAmp(c.maxDb));
    EXPECT_EQ(curve.ampToLinear(c.ampAtZero * 0.5f), 0.0f);
    EXPECT_EQ(curve.ampToLinear(fastDbToAmp(c.maxDb)), 1.0f);
    EXPECT_EQ(curve.ampToLinear(100.0f), 1.0f);
    // The fitted last steps bring position 0.01 between the minimum and position 0.03.
    EXPECT_GT(curve.linearToAmp(0.01f), c.ampAtZero);
    EXPECT_LT(curve.linearToAmp(0.01f), curve.linearToAmp(0.03f));
  }
  EXPECT_NEAR(VolumeCurve(VolumeCurveId::Curve1).linearToAmp(1.0f), 1.995f, 0.001f);
  EXPECT_EQ(VolumeCurve(VolumeCurveId::Curve0).linearToAmp(1.0f), 1.0f);
}

TEST(VolumeCurve, AmplitudeAndPositionRoundTrip)
{
  for (int id = 0; id < 7; ++id)
  {
    const VolumeCurve curve(static_cast<VolumeCurveId>(id));
    for (const float position : {0.005f, 0.02f, 0.37f, 0.41f, 0.5f, 0.995f})
    {
      SCOPED_TRACE(::testing::Message() << "curve " << id << " at " << position);
      EXPECT_NEAR(curve.ampToLinear(curve.linearToAmp(position)), position, 2e-6f);
      EXPECT_NEAR(curve.dbToLinear(curve.linearToDb(position)), position, 1e-3f);
    }
  }
}

TEST(VolumeCurve, AmplitudeRisesWithThePosition)
{
  for (int id = 0; id < 7; ++id)
  {
    const VolumeCurve curve(static_cast<VolumeCurveId>(id));
    float previous = 0.0f;
    for (int step = 0; step <= 1000; ++step)
    {
      const float amp = curve.linearToAmp(static_cast<float>(step) / 1000.0f);
      ASSERT_GT(amp, previous) << "curve " << id << " step " << step;
      previous = amp;
    }
  }
}

TEST(VolumeCurve, LevelsNearUnitySnapToExactlyOne)
{
  // Curve 1 passes 0 dB between table points near position 0.85.
  const VolumeCurve curve(VolumeCurveId::Curve1);
  const float position = curve.ampToLinear(1.0f);
  EXPECT_EQ(curve.linearToAmp(position), 1.0f);
  EXPECT_EQ(curve.linearToDb(position), fastAmpToDb(1.0f));
}

TEST(VolumeCurve, ConcurrentFirstUseBuildsOneTableSet)
{
  std::vector<std::thread> threads;
  std::vector<float> amps(8);
  for (std::size_t t = 0; t < amps.size(); ++t)
    threads.emplace_back([t, &amps] { amps[t] = VolumeCurve(VolumeCurveId::Curve3).linearToAmp(0.5f); });
  for (auto& thread : threads)
    thread.join();
  for (const float amp : amps)
    EXPECT_EQ(amp, amps[0]);
}

TEST(VolumeCurve, OperationsAllocateNothing)
{
  const VolumeCurve curve(VolumeCurveId::Curve2);
  vantrel::testing::AllocationCounter counter;
  volatile float sink = curve.linearToAmp(0.3f) + curve.ampToLinear(0.1f) + curve.linearToDb(0.6f)
                        + curve.dbToLinear(-12.0f) + pindor::velocityScaledAmplitude(100.0f, 0.5f);
  (void)sink;
  EXPECT_EQ(counter.count(), 0u);
}

TEST(VelocityScaledAmplitude, SeventyIsUnityAndEachStepIsPointFourDecibelsTimesSensitivity)
{
  for (const float sensitivity : {0.1f, 1.0f, 3.0f})
    EXPECT_EQ(pindor::velocityScaledAmplitude(70.0f, sensitivity), 1.0f);
  EXPECT_NEAR(fastAmpToDb(pindor::velocityScaledAmplitude(127.0f, 1.0f)), 22.8f, 0.01f);
  EXPECT_NEAR(fastAmpToDb(pindor::velocityScaledAmplitude(0.0f, 1.0f)), -28.0f, 0.01f);
  EXPECT_NEAR(fastAmpToDb(pindor::velocityScaledAmplitude(0.0f, 0.5f)), -14.0f, 0.01f);
}
