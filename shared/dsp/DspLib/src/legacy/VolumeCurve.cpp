#include "vantrel/dsp/legacy/VolumeCurve.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/dsp/FastDb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::dsp::legacy
{
namespace
{
constexpr int kNumCurves = 7;
constexpr int kMinDbIndex = 0;
constexpr int kMaxDbIndex = 1;
constexpr int kFirstPoint = 2;  // amplitude at position 0
constexpr int kLastPoint = 102; // amplitude at position 1
using Table = std::array<float, 103>;

struct CurveParameters
{
  float minDb;
  float maxDb;
  float initialStep; // dB per hundredth of the control range
  float stepGrowth;  // added to the step for each hundredth below position 0.41
  float ampAtZero;
};

constexpr std::array<CurveParameters, kNumCurves> kCurveParameters{{
    {-70.0f, 0.0f, 0.4f, 0.04f, 0.00031622886f},
    {-70.0f, 6.0f, 0.4f, 0.04f, 0.00031622886f},
    {-70.0f, 6.0f, 0.6f, 0.015f, 0.00031622886f},
    {-70.0f, 24.0f, 0.4f, 0.04f, 0.00031622886f},
    {-66.0f, 6.0f, 0.7128713f, 0.0f, 0.0005011856f},
    {-42.0f, 0.0f, 0.41584158f, 0.0f, 0.007943256f},
    {-40.0f, 3.0f, 0.4f, 0.0f, 0.010000004f},
}};

Table buildTable(const CurveParameters& p)
{
  Table table{};
  table[kMinDbIndex] = p.minDb;
  table[kMaxDbIndex] = p.maxDb;
  float level = p.maxDb;
  float step = p.initialStep;
  float growth = p.stepGrowth;
  for (int k = kLastPoint; k >= kFirstPoint; --k)
  {
    if (std::fabs(level) < 0.0001f)
      level = 0.0f;
    table[k] = fastDbToAmp(level);
    // The last three steps are fitted so that position 0 lands exactly on the minimum.
    if (k == 5)
      growth = (3.0f * step + (p.minDb - level)) / -6.0f;
    if (k - kFirstPoint < 41)
      step += growth;
    level -= step;
  }
  table[kFirstPoint] = p.ampAtZero;
  return table;
}

const std::array<Table, kNumCurves>& tables()
{
  static const std::array<Table, kNumCurves> sTables = []
  {
    std::array<Table, kNumCurves> result{};
    for (int i = 0; i < kNumCurves; ++i)
      result[i] = buildTable(kCurveParameters[i]);
    return result;
  }();
  return sTables;
}

const Table& tableFor(VolumeCurveId id)
{
  const auto index = static_cast<int>(id);
  VANTREL_ASSERT(index >= 0 && index < kNumCurves);
  return tables()[index];
}

// Straight-line blend between the table points around a position inside (0, 1).
float interpolatedAmp(const Table& table, float position)
{
  const float p = position * 100.0f;
  const int i = std::min(static_cast<int>(p), 99);
  const float lo = table[kFirstPoint + i];
  const float hi = table[kFirstPoint + i + 1];
  const float amp = lo + (hi - lo) * (p - static_cast<float>(i));
  if (amp > 0.999999f && amp < 1.000001f)
    return 1.0f;
  return amp;
}
} // namespace

VolumeCurve::VolumeCurve(VolumeCurveId id) : mId(id)
{
  tableFor(id);
}

float VolumeCurve::minDb() const
{
  return tableFor(mId)[kMinDbIndex];
}

float VolumeCurve::maxDb() const
{
  return tableFor(mId)[kMaxDbIndex];
}

float VolumeCurve::linearToAmp(float position) const
{
  const auto& table = tableFor(mId);
  if (position <= 0.0f)
    return table[kFirstPoint];
  if (position >= 1.0f)
    return table[kLastPoint];
  return interpolatedAmp(table, position);
}

float VolumeCurve::ampToLinear(float amplitude) const
{
  const auto& table = tableFor(mId);
  if (amplitude <= table[kFirstPoint])
    return 0.0f;
  if (amplitude >= table[kLastPoint])
    return 1.0f;
  const auto first = table.begin() + kFirstPoint;
  const auto above = std::upper_bound(first, table.begin() + kLastPoint + 1, amplitude);
  const float lo = *(above - 1);
  const float hi = *above;
  const auto j = static_cast<float>(above - 1 - first);
  return ((amplitude - lo) / (hi - lo) + j) * 0.01f;
}

float VolumeCurve::linearToDb(float position) const
{
  const auto& table = tableFor(mId);
  const float minimum = table[kMinDbIndex];
  const float maximum = table[kMaxDbIndex];
  if (position <= 0.0f)
    return minimum;
  if (position >= 1.0f)
    return maximum;
  return std::clamp(fastAmpToDb(interpolatedAmp(table, position)), minimum, maximum);
}

float VolumeCurve::dbToLinear(float db) const
{
  return ampToLinear(fastDbToAmp(db));
}

namespace pindor
{
float velocityScaledAmplitude(float velocity, float sensitivity)
{
  return fastDbToAmp((velocity - 70.0f) * (0.4f * sensitivity));
}
} // namespace pindor

} // namespace vantrel::dsp::legacy
