#include "vantrel/blocks/compressor/SornCompressor.h"

#include "vantrel/dsp/FastMath.h"

#include <cmath>

namespace vantrel::blocks::compressor
{

namespace
{
// s follows t at coefficient c: (s - c s) + c t, both steps fused.
inline float follow(float s, float t, float c)
{
  return std::fma(c, t, std::fma(-c, s, s));
}

constexpr float kLevelFloor = 1e-28f;
} // namespace

SornCompressor::SornCompressor(float sampleRate)
    : mSampleRate(sampleRate), mRmsCoeff(coefficient(0.024f)), mAutoReleaseFastCoeff(coefficient(0.008f)),
      mAutoReleaseSlowCoeff(coefficient(0.25f)), mAutoReleaseWeightCoeff(coefficient(10.0f * 0.001f)),
      mAutoReleaseShortCoeff(coefficient(15.0f * 0.001f)), mAutoReleaseLongCoeff(coefficient(1500.0f * 0.001f))
{
  mSideChainEq.mSampleRate = dsp::both(sampleRate);
  mSideChainEq.mOn = true;
  mSideChainEq.mType = sidechain_eq::SideChainEqType::HighPass;
  mSideChainEq.mFrequency = dsp::both(200.0f);
  mSideChainEq.mQ = dsp::both(0.70710677f);
  mSideChainEq.mGain = dsp::both(1.0f);
  mSideChainEq.reset();
  mSideChainEq.updateFilter();
  mTicker.fill(this);
  updateTicker();
}

float SornCompressor::coefficient(float seconds) const
{
  const float samples = seconds * mSampleRate;
  const float x = samples < 0.000001f ? -1000000.0f : -1.0f / samples;
  return 1.0f - std::exp(x);
}

void SornCompressor::reset()
{
  mAutoReleaseFast = 0.0f;
  mAutoReleaseSlow = 0.0f;
  mAutoReleaseWeight = 0.0f;
  mSideChainEq.reset();
  mRmsState = 0.0f;
  mEnvelope = 0.0f;
}

void SornCompressor::setThreshold(float linear)
{
  mThreshold = dsp::fastLog2(linear);
  updateMakeupGain();
}

void SornCompressor::setCompressionRatio(float ratio)
{
  mCompressionFactor = (ratio - 1.0f) / ratio;
  updateRatio();
}

void SornCompressor::setExpansionRatio(float ratio)
{
  mExpansionFactor = 1.0f / ratio - 1.0f;
  updateRatio();
}

void SornCompressor::setAttackTime(float seconds)
{
  mAttackTime = seconds;
  updateAttack();
}

void SornCompressor::setReleaseTime(float seconds)
{
  mReleaseTime = seconds;
  updateRelease();
}

void SornCompressor::setAutoReleaseEnabled(bool enabled)
{
  mAutoReleaseEnabled = enabled;
  // Switched on, the tick rewrites the coefficient every sample.
  if (!enabled)
    updateRelease();
  updateTicker();
}

void SornCompressor::setOutputGain(float db)
{
  mOutputGain = dsp::fastExp2(db * 0.05f * 3.321928f);
}

void SornCompressor::setMakeupEnabled(bool enabled)
{
  mMakeupEnabled = enabled;
  updateMakeupGain();
}

void SornCompressor::setDryWet(float wet)
{
  mDryWet = dsp::both(wet);
}

void SornCompressor::setCompressionModel(CompressorModel model)
{
  if (Ticker::indexOf(mEnvelopeFollowerMode, model, false) >= Ticker::kSlotCount)
    return;
  // In Linear mode the smoother holds a level: a mean square for Rms, a mean absolute value otherwise.
  if (mEnvelopeFollowerMode == EnvelopeFollowerMode::Linear)
  {
    if (mCompressionModel == CompressorModel::Rms && model != CompressorModel::Rms)
      mEnvelope = std::sqrt(mEnvelope);
    else if (mCompressionModel != CompressorModel::Rms && model == CompressorModel::Rms)
      mEnvelope = mEnvelope * mEnvelope;
  }
  mCompressionModel = model;
  updateAttack();
  updateRelease();
  mSlope = model == CompressorModel::Expand ? -mExpansionFactor : -mCompressionFactor;
  updateMakeupGain();
  updateTicker();
}

void SornCompressor::setEnvelopeFollowerMode(EnvelopeFollowerMode mode)
{
  if (Ticker::indexOf(mode, mCompressionModel, false) >= Ticker::kSlotCount)
    return;
  mEnvelopeFollowerMode = mode;
  updateAttack();
  updateRelease();
  updateTicker();
}

void SornCompressor::setKnee(float db)
{
  mKnee = db * 0.1660964f;
  mHalfInverseKnee = mKnee > 0.0f ? 1.0f / (mKnee + mKnee) : 0.0f;
}

void SornCompressor::updateRatio()
{
  mSlope = mCompressionModel == CompressorModel::Expand ? -mExpansionFactor : -mCompressionFactor;
  updateMakeupGain();
}

void SornCompressor::updateMakeupGain()
{
  mMakeupGain = mMakeupEnabled ? dsp::fastExp2(mThreshold * 0.7f * mSlope) : 1.0f;
}

// Linear RMS detection smooths a mean square: its attack runs three times and
// its release 5/9 times the set time so they sound like the other models.
void SornCompressor::updateAttack()
{
  const bool rmsLinear =
      mCompressionModel == CompressorModel::Rms && mEnvelopeFollowerMode == EnvelopeFollowerMode::Linear;
  mAttackCoeff = coefficient((rmsLinear ? 3.0f : 1.0f) * mAttackTime);
}

void SornCompressor::updateRelease()
{
  const bool rmsLinear =
      mCompressionModel == CompressorModel::Rms && mEnvelopeFollowerMode == EnvelopeFollowerMode::Linear;
  mReleaseCoeff = coefficient((rmsLinear ? 0.5555556f : 1.0f) * mReleaseTime);
}

void SornCompressor::updateTicker()
{
  mTicker.select(mEnvelopeFollowerMode, mCompressionModel, mAutoReleaseEnabled);
}

float SornCompressor::computeAutoReleaseCoeff(float level)
{
  mAutoReleaseFast = follow(mAutoReleaseFast, level, mAutoReleaseFastCoeff);
  mAutoReleaseSlow = follow(mAutoReleaseSlow, level, mAutoReleaseSlowCoeff);
  const float t = ((std::fma(-0.1f, mAutoReleaseSlow, mAutoReleaseFast) + 1.0f) / (mAutoReleaseSlow + 1.0f) - 0.5f) * 0.5f;
  if (t > mAutoReleaseWeight)
    mAutoReleaseWeight = t;
  else
    mAutoReleaseWeight = follow(mAutoReleaseWeight, t, mAutoReleaseWeightCoeff);
  return mAutoReleaseWeight * mAutoReleaseShortCoeff +
         (mAutoReleaseLongCoeff - mAutoReleaseWeight * mAutoReleaseLongCoeff);
}

float SornCompressor::onePoleSmoothTick(float target)
{
  const float c = mEnvelope > target ? mReleaseCoeff : mAttackCoeff;
  mEnvelope = follow(mEnvelope, target, c);
  return mEnvelope;
}

float SornCompressor::gainComputer(float level) const
{
  if (level > mThreshold + mKnee)
    return (level - mThreshold) * mSlope;
  if (level > mThreshold - mKnee)
  {
    const float u = level - mThreshold + mKnee;
    return u * (u * ((mHalfInverseKnee * 0.5f) * mSlope));
  }
  return 0.0f;
}

template <EnvelopeFollowerMode M, CompressorModel C, bool A>
SornCompressor::Pair SornCompressor::tickInternal(const Pair& x)
{
  const Pair y = mSideChainEq.tick(x);
  const float a = (std::abs(y.left) + std::abs(y.right)) * 0.5f;
  float q = 0.0f;
  if constexpr (C == CompressorModel::Rms)
    q = (y.left * y.left + y.right * y.right) * 0.5f;
  if constexpr (A)
    mReleaseCoeff = computeAutoReleaseCoeff(a);

  float logGain;
  if constexpr (M == EnvelopeFollowerMode::Linear)
  {
    const float envelope = onePoleSmoothTick(C == CompressorModel::Rms ? q : a);
    const float level = C == CompressorModel::Rms ? 0.5f * dsp::fastLog2(envelope + kLevelFloor)
                                                  : dsp::fastLog2(envelope + kLevelFloor);
    logGain = gainComputer(level);
  }
  else
  {
    float level;
    if constexpr (C == CompressorModel::Rms)
    {
      mRmsState = follow(mRmsState, q, mRmsCoeff);
      level = 0.5f * dsp::fastLog2(mRmsState + kLevelFloor);
    }
    else
      level = dsp::fastLog2(a + kLevelFloor);
    const float g = gainComputer(level);
    if constexpr (C == CompressorModel::Expand)
      logGain = onePoleSmoothTick(g);
    else
      logGain = -onePoleSmoothTick(-g);
  }

  logGain = logGain > 31.0f ? 31.0f : (logGain < -31.0f ? -31.0f : logGain);
  float gain = dsp::fastExp2(logGain);
  gain = gain > 10.0f ? 10.0f : gain;

  const auto channel = [&](float in, float w) {
    const float wet = ((in * gain) * mOutputGain) * mMakeupGain;
    return std::fma(wet, w, std::fma(-in, w, in));
  };
  return {channel(x.left, mDryWet.left), channel(x.right, mDryWet.right)};
}

} // namespace vantrel::blocks::compressor
