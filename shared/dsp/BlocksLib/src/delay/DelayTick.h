#pragma once

// The delay's per-sample functions. Included only by the translation units
// that instantiate the ticks, so the 192 variants compile in parallel.

#include "FixedSpeed.h"
#include "vantrel/blocks/delay/Delay.h"
#include "vantrel/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace vantrel::blocks::delay
{

template <InterpolationQuality Q>
float Delay::read(const dsp::DelayLine<float>& line, double position) const
{
  if (position >= static_cast<double>(mWrittenSampleCount))
    return 0.0f;
  const auto i = static_cast<std::size_t>(position);
  const auto t = static_cast<float>(position - static_cast<double>(i));
  const float y0 = line[i];
  const float y1 = line[i + 1];
  if constexpr (Q == InterpolationQuality::Linear)
    return std::fma(t, y1 - y0, y0);
  else
  {
    const float ym1 = line[i - 1];
    const float y2 = line[i + 2];
    const float c1 = (y1 - ym1) * 0.5f;
    const float c3 = (y2 - ym1) * 0.5f + (y0 - y1) * 1.5f;
    const float c2 = (ym1 - y0) + c1 - c3;
    return ((c3 * t + c2) * t + c1) * t + y0;
  }
}

template <bool Legacy>
dsp::StereoPair<double> Delay::computeDelayIndexesRepitchMode(const Pair& targets, const Pair& multipliers)
{
  static_assert(!Legacy, "the legacy form smooths its positions in tickRepitchDelay");
  auto& tape = mTapeModulation;
  tape.mValidCount = std::min(tape.mValidCount + 1, tape.mCapacity);
  const auto channel = [&](float Pair::*side, PseudoTapeModulation::SpeedHistory& history,
                           PseudoTapeModulation::ReadState& state) {
    const float s = mSmoothedDelay.*side;
    const float c = mSmoothingCoeffs.*side;
    const float target = targets.*side;
    float smoothed = std::fma(c, target, std::fma(-c, s, s));
    if (smoothed == s)
      smoothed = target;
    mSmoothedDelay.*side = smoothed;
    history.push(detail::toFixedSpeed(multipliers.*side / smoothed));
    return tape.findReadIndex(1.0f, history, state, mWrittenSampleCount - 1) + 1.0;
  };
  const double left = channel(&Pair::left, tape.mSpeedHistories.left, tape.mReadStates.left);
  const double right = channel(&Pair::right, tape.mSpeedHistories.right, tape.mReadStates.right);
  return {left, right};
}

template <bool TM, InterpolationQuality Q, bool L>
Delay::Pair Delay::tickRepitchDelay(float lfo)
{
  const float m = TM ? dsp::fastExp2(mModulationAmountTime * lfo) : 1.0f;
  Pair target = delayTimesToSamples(mDelayTimes);
  dsp::StereoPair<double> positions;
  if constexpr (!L)
    positions = computeDelayIndexesRepitchMode<false>(target, dsp::both(m));
  else
  {
    if constexpr (TM)
      target = target * m;
    const float highest = maxReadableIndex();
    const auto channel = [&](float Pair::*side) {
      const float c = mSmoothingCoeffs.*side;
      const float s1 = mSmoothedDelay.*side;
      const float s2 = mSmoothedDelay2.*side;
      const float first = std::fma(c, target.*side, std::fma(-c, s1, s1));
      const float second = std::fma(c, first, std::fma(-c, s2, s2));
      mSmoothedDelay.*side = first;
      mSmoothedDelay2.*side = second;
      // Held at 1 so the cubic read never reaches a sample newer than the newest.
      return static_cast<double>(std::clamp(second, 1.0f, highest));
    };
    positions = {channel(&Pair::left), channel(&Pair::right)};
  }
  return {read<Q>(mDelayLines.left, positions.left), read<Q>(mDelayLines.right, positions.right)};
}

template <bool TM, InterpolationQuality Q>
Delay::Pair Delay::tickFadeDelay(float lfo)
{
  if (mFade.remaining == 0)
  {
    const std::uint64_t slot = 1 - mFadeSlot;
    mFade.start(static_cast<float>(slot), static_cast<std::uint64_t>(mSampleRate * 0.025f));
    const float m = TM ? dsp::fastExp2(mModulationAmountTime * lfo) : 1.0f;
    const Pair d = delayTimesToSamples(mDelayTimes * m);
    mFadePositions[slot] = {d.left, d.right};
    mFadeSlot = slot;
  }
  const float x = mFade.value;
  mFade.advance();
  const auto channel = [&](const dsp::DelayLine<float>& line, double dsp::StereoPair<double>::*side) {
    const double p0 = mFadePositions[0].*side;
    const double p1 = mFadePositions[1].*side;
    if (std::max(p0, p1) >= static_cast<double>(mWrittenSampleCount))
      return 0.0f;
    const float a = read<Q>(line, p0);
    const float b = read<Q>(line, p1);
    return (a - x * a) + x * b;
  };
  return {channel(mDelayLines.left, &dsp::StereoPair<double>::left),
          channel(mDelayLines.right, &dsp::StereoPair<double>::right)};
}

template <bool TM>
Delay::Pair Delay::tickJumpDelay(float lfo)
{
  Pair positions;
  if constexpr (!TM)
    positions = delayTimesToSamples(mDelayTimes);
  else
  {
    // The triangle is at or above 0.5 a quarter of each cycle: the long time
    // holds three quarters of it, the short time one.
    const float m = dsp::fastExp2(lfo < 0.5f ? mModulationAmountTime : -mModulationAmountTime);
    const float highest = maxReadableIndex();
    const auto channel = [&](float time) {
      const float p = time * m * mSampleRate - 1.0f;
      return p < 1.0f ? 1.0f : (p > highest ? highest : p);
    };
    positions = {channel(mDelayTimes.left), channel(mDelayTimes.right)};
  }
  return {read<InterpolationQuality::Linear>(mDelayLines.left, positions.left),
          read<InterpolationQuality::Linear>(mDelayLines.right, positions.right)};
}

inline Delay::Pair Delay::filterPath(const Pair& v)
{
  const Pair k = dsp::both(1.4142135f);
  const Pair one = dsp::both(1.0f);
  const Pair lowpassG{mFilterCoefficients[2], mFilterCoefficients[3]};
  const Pair highpassG{mFilterCoefficients[0], mFilterCoefficients[1]};
  const Pair low = dsp::trapezoidalSvfTick(v, lowpassG, k, mLowpassState, one).lowpass;
  return dsp::trapezoidalSvfTick(low, highpassG, k, mHighpassState, one).highpass;
}

template <bool P, bool F>
Delay::Pair Delay::delayInput(const Pair& x, const Pair& d)
{
  const float f = mFreeze.value;
  mFreeze.advance();
  const float g = mFeedbackGain;
  const auto mix = [f](float u, float held) { return (u - f * u) + f * held; };
  if constexpr (!P)
  {
    Pair u = x + d * g;
    if constexpr (F)
      u = filterPath(u);
    return {mix(u.left, d.left), mix(u.right, d.right)};
  }
  else
  {
    // Ping-pong: a mono sum enters the left line, the right line takes what
    // the left one delays, and only the right line feeds back.
    const float mono = (x.left + x.right) * 0.70710677f;
    Pair u{mono + d.right * g, d.left};
    if constexpr (F)
      u = filterPath(u);
    return {mix(u.left, d.right), d.left};
  }
}

template <InterpolationQuality Q, bool FM, bool TM, SmoothingMode S, bool L, bool P, bool F>
Delay::Pair Delay::tickInternal(const Pair& x)
{
  const float p = mLfoPhase;
  const float lfo = 1.0f - std::abs(2.0f - std::abs(4.0f * p - 3.0f));
  const float next = p + mLfoIncrement;
  mLfoPhase = next >= 1.0f ? next - 1.0f : next;

  if constexpr (FM)
    computeFilterCoefficients(dsp::fastExp2((lfo + lfo) * mModulationAmountFilter));

  Pair d;
  if constexpr (S == SmoothingMode::Repitch)
    d = tickRepitchDelay<TM, Q, L>(lfo);
  else if constexpr (S == SmoothingMode::Fade)
    d = tickFadeDelay<TM, Q>(lfo);
  else
    d = tickJumpDelay<TM>(lfo);

  const Pair w = delayInput<P, F>(x, d);
  mDelayLines.left.push(w.left);
  mDelayLines.right.push(w.right);
  mWrittenSampleCount = std::min(mWrittenSampleCount + 1, delayLineSize());

  if (std::abs(w.left) <= mSilenceThresholds.left && std::abs(w.right) <= mSilenceThresholds.right)
  {
    if (mQuietSampleCount != ~std::uint64_t(0))
      ++mQuietSampleCount;
  }
  else
    mQuietSampleCount = 0;

  return x * mDryWetGains.dry + d * mDryWetGains.wet;
}

} // namespace vantrel::blocks::delay

// Explicit instantiations of one interpolation quality and smoothing mode:
// every combination of filter modulation, time modulation, legacy form,
// ping-pong and filter (32 ticks).
#define VANTREL_DELAY_TICK(Q, FM, TM, S, L, P, F)                                                               \
  template vantrel::blocks::delay::Delay::Pair vantrel::blocks::delay::Delay::tickInternal<                  \
      vantrel::blocks::delay::InterpolationQuality::Q, FM, TM, vantrel::blocks::delay::SmoothingMode::S, L, P, F>( \
      const Pair&);
#define VANTREL_DELAY_TICK_F(Q, FM, TM, S, L, P)                                                               \
  VANTREL_DELAY_TICK(Q, FM, TM, S, L, P, false) VANTREL_DELAY_TICK(Q, FM, TM, S, L, P, true)
#define VANTREL_DELAY_TICK_P(Q, FM, TM, S, L)                                                                  \
  VANTREL_DELAY_TICK_F(Q, FM, TM, S, L, false) VANTREL_DELAY_TICK_F(Q, FM, TM, S, L, true)
#define VANTREL_DELAY_TICK_L(Q, FM, TM, S) VANTREL_DELAY_TICK_P(Q, FM, TM, S, false) VANTREL_DELAY_TICK_P(Q, FM, TM, S, true)
#define VANTREL_DELAY_TICK_TM(Q, FM, S) VANTREL_DELAY_TICK_L(Q, FM, false, S) VANTREL_DELAY_TICK_L(Q, FM, true, S)
#define VANTREL_DELAY_TICKS(Q, S) VANTREL_DELAY_TICK_TM(Q, false, S) VANTREL_DELAY_TICK_TM(Q, true, S)
