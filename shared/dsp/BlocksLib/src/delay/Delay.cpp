#include "vantrel/blocks/delay/Delay.h"

#include "FixedSpeed.h"
#include "vantrel/dsp/FastMath.h"

#include <cmath>

namespace vantrel::blocks::delay
{

namespace
{
constexpr float kTwoPi = 6.2831855f;

float clampReadPosition(float position, float highest)
{
  if (position < 1.0f)
    return 1.0f;
  return position > highest ? highest : position;
}
} // namespace

Delay::Delay(float sampleRate) : mSampleRate(sampleRate), mLfoIncrement(2.0f / sampleRate)
{
  mTicker.fill(this);
  const auto n = static_cast<std::uint64_t>(sampleRate * 5.32f);
  mDelayLines.left.resize(n + 4);
  mDelayLines.right.resize(n + 4);
  mTapeModulation.resize(n + 2);
  // 98 % of a step of the target after 0.4 s.
  const auto c = static_cast<float>(1.0 - std::exp(std::log(0.02) / (0.4 * static_cast<double>(sampleRate))));
  mSmoothingCoeffs = dsp::both(c);
  setFilterBandwidth(4.0f);
  updateDryWetGains();
  setEcoProcessing(true);
  updateTicker();
  reset();
}

void Delay::reset()
{
  clearDelayLines();
  resetSmoothingState();
  mHighpassState = {};
  mLowpassState = {};
  mQuietSampleCount = ~std::uint64_t(0);
}

Delay::Pair Delay::delayTimesToSamples(const Pair& times) const
{
  const float highest = maxReadableIndex();
  return {clampReadPosition(times.left * mSampleRate - 1.0f, highest),
          clampReadPosition(times.right * mSampleRate - 1.0f, highest)};
}

float Delay::computeFilterBandwidthFactor(float octaves)
{
  return dsp::fastExp2(octaves * 0.5f);
}

float Delay::getHighpassCutoff(float frequency, float bandwidthFactor, float multiplier)
{
  const float cutoff = frequency / bandwidthFactor * multiplier;
  return cutoff < 50.0f ? 50.0f : cutoff;
}

float Delay::getLowpassCutoff(float frequency, float bandwidthFactor, float multiplier)
{
  const float cutoff = frequency * bandwidthFactor * multiplier;
  return cutoff > 18000.0f ? 18000.0f : cutoff;
}

void Delay::computeFilterCoefficients(float multiplier)
{
  const float highpass = getHighpassCutoff(mFilterFrequency, mFilterBandwidthFactor, multiplier);
  const float lowpass = getLowpassCutoff(mFilterFrequency, mFilterBandwidthFactor, multiplier);
  const float gh = dsp::prewarpedCoefficient(kTwoPi * highpass / mSampleRate);
  const float gl = dsp::prewarpedCoefficient(kTwoPi * lowpass / mSampleRate);
  mFilterCoefficients = {gh, gh, gl, gl};
}

void Delay::setDryWetRatio(float wet)
{
  mDryWetRatio = wet;
  updateDryWetGains();
}

void Delay::setDryWetMode(DryWetMode mode)
{
  if (mode != DryWetMode::Linear && mode != DryWetMode::EqualLoudness)
    return;
  mDryWetMode = mode;
  updateDryWetGains();
}

void Delay::updateDryWetGains()
{
  mDryWetGains = dsp::computeDryWetGains(mDryWetRatio, mDryWetMode == DryWetMode::Linear
                                                           ? dsp::DryWetGainMode::SCurve
                                                           : dsp::DryWetGainMode::EqualPowerSCurve);
}

void Delay::setFreezeEnabled(bool enabled)
{
  mFreeze.start(enabled ? 1.0f : 0.0f, static_cast<std::uint64_t>(mSampleRate * 0.025f));
}

void Delay::setPingPongEnabled(bool enabled)
{
  mPingPongEnabled = enabled;
  updateTicker();
}

void Delay::setSmoothingMode(SmoothingMode mode)
{
  if (mode == mSmoothingMode || Ticker::indexOf(InterpolationQuality::Linear, false, false, mode, false, false,
                                                false) >= Ticker::kSlotCount)
    return;
  resetSmoothingState();
  mSmoothingMode = mode;
  updateTicker();
}

void Delay::setSimpleAndPingPongLegacyRepitchBehavior(bool enabled)
{
  mLegacyRepitch = enabled;
  updateTicker();
}

void Delay::setEcoProcessing(bool enabled)
{
  mEcoProcessing = enabled;
  updateTicker();
}

void Delay::setFilterEnabled(bool enabled)
{
  if (enabled && !mFilterEnabled)
  {
    mHighpassState = {};
    mLowpassState = {};
  }
  mFilterEnabled = enabled;
  updateTicker();
}

void Delay::setFilterFrequency(float hz)
{
  mFilterFrequency = hz;
  computeFilterCoefficients(1.0f);
}

void Delay::setFilterBandwidth(float octaves)
{
  mFilterBandwidthFactor = computeFilterBandwidthFactor(octaves);
  computeFilterCoefficients(1.0f);
}

void Delay::updateFilterFrequencies(float multiplier)
{
  computeFilterCoefficients(multiplier);
}

void Delay::setModulationFrequency(float hz)
{
  mLfoIncrement = hz / mSampleRate;
}

void Delay::setModulationAmountTime(float octaves)
{
  mModulationAmountTime = octaves;
  if ((octaves != 0.0f) != mTimeModulationEnabled)
  {
    mTimeModulationEnabled = octaves != 0.0f;
    updateTicker();
  }
}

void Delay::setModulationAmountFilter(float octaves)
{
  mModulationAmountFilter = octaves;
  if ((octaves != 0.0f) != mFilterModulationEnabled)
  {
    mFilterModulationEnabled = octaves != 0.0f;
    updateTicker();
  }
}

// Eco always reads linearly with the two-stage repitch.
void Delay::updateTicker()
{
  mTicker.select(mEcoProcessing ? InterpolationQuality::Linear : InterpolationQuality::Cubic,
                 mFilterModulationEnabled, mTimeModulationEnabled, mSmoothingMode,
                 mEcoProcessing ? true : mLegacyRepitch, mPingPongEnabled, mFilterEnabled);
}

// Constant time for any line length: reads at or past the written count are silent,
// so the old content is never heard.
void Delay::clearDelayLines()
{
  for (int i = 0; i < 5; ++i)
  {
    mDelayLines.left.push(0.0f);
    mDelayLines.right.push(0.0f);
  }
  mWrittenSampleCount = 5;
}

void Delay::resetSmoothingState()
{
  const Pair d = delayTimesToSamples(mDelayTimes);
  mSmoothedDelay = d;
  mSmoothedDelay2 = d;
  const dsp::StereoPair<double> positions{d.left, d.right};
  mFadePositions = {positions, positions};
  mFade.value = static_cast<float>(mFadeSlot);
  mFade.target = mFade.value;
  mFade.remaining = 0;
  mFade.length = 0;
  mTapeModulation.mValidCount = 2;
  const auto resetChannel = [](PseudoTapeModulation::SpeedHistory& history, PseudoTapeModulation::ReadState& state,
                               float position) {
    const std::int64_t speed = detail::toFixedSpeed(1.0f / position);
    state = {1, speed};
    history.push(speed);
    history.push(speed);
  };
  resetChannel(mTapeModulation.mSpeedHistories.left, mTapeModulation.mReadStates.left, d.left);
  resetChannel(mTapeModulation.mSpeedHistories.right, mTapeModulation.mReadStates.right, d.right);
}

} // namespace vantrel::blocks::delay
