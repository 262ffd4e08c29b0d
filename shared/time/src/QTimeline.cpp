#include "vantrel/time/QTimeline.h"

#include "vantrel/debugging/Assert.h"

#include <bit>
#include <cmath>

namespace vantrel::time
{

namespace detail
{
BeatToFrameQuantaRatio beatToFrameQuantaRatio(Tempo tempo, SampleRate sampleRate)
{
  const float t = tempo.value();
  if (!(t > 0.0f) || !std::isnormal(t) || sampleRate.value() <= 0)
    return {};
  const auto bits = std::bit_cast<std::uint32_t>(t);
  const std::uint64_t significand = (bits & 0x7FFFFFu) | 0x800000u;
  const int exponent = int((bits >> 23) & 0xFFu) - 127;
  // 3843840 ticks ÷ 60 s = 64 × 1001 and 65536 quanta = 64 × 1024.
  uint128 numerator = uint128(significand) * 1001;
  uint128 denominator = uint128(sampleRate.value()) * 1024;
  if (exponent <= 23)
  {
    if (23 - exponent > 60)
      return {};
    denominator <<= (23 - exponent);
  }
  else
  {
    if (exponent - 23 > 60)
      return {};
    numerator <<= (exponent - 23);
  }
  if ((numerator >> 64) != 0 || (denominator >> 64) != 0)
    return {};
  return {std::uint64_t(numerator), std::uint64_t(denominator)};
}
} // namespace detail

QTimeline::QTimeline(Tempo tempo, SampleRate sampleRate, BeatTime beatTimeIntercept)
    : QTimeline(tempo, sampleRate, beatTimeIntercept, detail::beatToFrameQuantaRatio(tempo, sampleRate))
{
  VANTREL_ASSERT(tempo >= kMinTempo && tempo <= kMaxTempo);
  VANTREL_ASSERT(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate);
}

QTimeline::QTimeline(Tempo tempo, SampleRate sampleRate, BeatTime beatTimeIntercept,
                     const detail::BeatToFrameQuantaRatio& ratio)
    : mTempo(tempo), mSampleRate(sampleRate), mBeatTimeIntercept(beatTimeIntercept)
{
  prepareDividers(ratio);
}

QTimeline::QTimeline(Tempo tempo, SampleRate sampleRate, Point point) : QTimeline(tempo, sampleRate, BeatTime())
{
  mBeatTimeIntercept = BeatTime() + (point.beatTime - toBeatTime(point.frameTime));
}

void QTimeline::prepareDividers(const detail::BeatToFrameQuantaRatio& ratio)
{
  mFramesToBeats = {};
  mBeatsToFrames = {};
  // A zero tempo leaves both dividers at zero.
  if (ratio.numerator == 0 || ratio.denominator == 0)
    return;

  mFramesToBeats.divide = detail::FastDivide(ratio.denominator);
  mFramesToBeats.multiplier = ratio.numerator << mFramesToBeats.divide.shift();

  mBeatsToFrames.divide = detail::FastDivide(ratio.numerator);
  const int shift = mBeatsToFrames.divide.shift();
  const detail::uint128 multiplier = detail::uint128(ratio.denominator) << shift;
  mBeatsToFrames.multiplierLow = std::uint64_t(multiplier);
  mBeatsToFrames.multiplierHigh = std::uint64_t(multiplier >> 64);
  const std::uint64_t quotient = ratio.denominator / ratio.numerator;
  const std::uint64_t remainder = ratio.denominator % ratio.numerator;
  mBeatsToFrames.ceilQuotient = quotient + (remainder != 0 ? 1 : 0);
  mBeatsToFrames.ceilRemainder = (remainder != 0 ? ratio.numerator - remainder : 0) << shift;
}

std::int64_t QTimeline::floorTicks(std::int64_t quanta) const
{
  const std::uint64_t magnitude = quanta < 0 ? 0 - std::uint64_t(quanta) : std::uint64_t(quanta);
  const detail::uint128 product = detail::uint128(magnitude) * mFramesToBeats.multiplier;
  const auto [quotient, remainder] =
      mFramesToBeats.divide.divideScaled(std::uint64_t(product >> 64), std::uint64_t(product));
  if (quanta >= 0)
    return std::int64_t(quotient);
  return -std::int64_t(quotient) - (remainder != 0 ? 1 : 0);
}

BeatTime QTimeline::toBeatTime(FrameTime frameTime) const
{
  const std::int64_t q = quanta(frameTime);
  const std::int64_t a = floorTicks(q);
  // The tick of the last quantum of the previous frame: when it equals a, no tick
  // boundary lies in this frame before q, and q takes the frame's first tick.
  const std::int64_t p = floorTicks(quanta(wholeFrame(frameTime)) - 1);
  return mBeatTimeIntercept + beatDurationFromTicks(a == p ? a + 1 : a);
}

FrameTime QTimeline::toFrameTime(BeatTime beatTime) const
{
  const std::int64_t d = ticks(beatTime - mBeatTimeIntercept);
  const std::uint64_t magnitude = d < 0 ? 0 - std::uint64_t(d) : std::uint64_t(d);
  const detail::uint128 product = detail::uint128(magnitude) * mBeatsToFrames.multiplierLow
                                  + (detail::uint128(magnitude * mBeatsToFrames.multiplierHigh) << 64);
  const auto [quotient, remainder] =
      mBeatsToFrames.divide.divideScaled(std::uint64_t(product >> 64), std::uint64_t(product));

  // q = ceil(d ÷ r); rho = q × numerator − d × denominator, scaled like the remainder.
  std::int64_t q;
  std::uint64_t rho;
  if (d >= 0)
  {
    q = std::int64_t(quotient) + (remainder != 0 ? 1 : 0);
    rho = remainder != 0 ? mBeatsToFrames.divide.normalizedDivisor() - remainder : 0;
  }
  else
  {
    q = -std::int64_t(quotient);
    rho = remainder;
  }
  // The quantum of the previous tick, without a second division.
  const std::int64_t p = q - std::int64_t(mBeatsToFrames.ceilQuotient) + (mBeatsToFrames.ceilRemainder > rho ? 1 : 0);
  const FrameTime result = frameTimeFromQuanta(q);
  const FrameTime frameStart = wholeFrame(result);
  // The first tick of a frame lands on the frame's start.
  return p < quanta(frameStart) ? frameStart : result;
}

void QTimeline::setTempo(Tempo tempo)
{
  VANTREL_ASSERT(tempo >= kMinTempo && tempo <= kMaxTempo);
  if (tempo == mTempo)
    return;
  mTempo = tempo;
  prepareDividers(detail::beatToFrameQuantaRatio(mTempo, mSampleRate));
}

void QTimeline::setSampleRate(SampleRate sampleRate)
{
  VANTREL_ASSERT(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate);
  if (sampleRate == mSampleRate)
    return;
  mSampleRate = sampleRate;
  prepareDividers(detail::beatToFrameQuantaRatio(mTempo, mSampleRate));
}

std::ostream& operator<<(std::ostream& os, const QTimeline& timeline)
{
  return os << "QTimeline{tempo: " << timeline.mTempo << ", sampleRate: " << timeline.mSampleRate
            << ", beatTimeIntercept: " << timeline.mBeatTimeIntercept << "}";
}

QTimeline jumpToBeatTime(const QTimeline& timeline, FrameTime frameTime, BeatTime beatTime)
{
  QTimeline result = timeline;
  result.mBeatTimeIntercept += beatTime - timeline.toBeatTime(frameTime);
  return result;
}

QTimeline changeTempo(const QTimeline& timeline, FrameTime frameTime, Tempo tempo)
{
  if (tempo == timeline.tempo())
    return timeline;
  const BeatTime before = timeline.toBeatTime(frameTime);
  QTimeline result = timeline;
  result.setTempo(tempo);
  result.mBeatTimeIntercept += before - result.toBeatTime(frameTime);
  return result;
}

} // namespace vantrel::time
