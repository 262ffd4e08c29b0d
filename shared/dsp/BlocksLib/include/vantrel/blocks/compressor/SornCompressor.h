#pragma once

// The stereo compressor and expander behind the compressor effect: a
// feed-forward gain computer with a soft knee fed by a filtered side chain
// (the block's own input), peak or RMS detection, attack and release smoothing
// of the level (Linear) or of the gain (Log), an optional program-dependent
// release, automatic makeup gain, an output gain and a dry/wet mix. One gain
// per sample is applied to both channels.
//
// Levels, the threshold and the knee are held in log2 units (6.02 dB each).
// Built with the engine's sample rate (allocating nothing); afterwards one
// thread calls the setters between ticks and `tick` once per stereo sample.
// Nothing here allocates, locks or throws. Call the attack and release setters
// (or the model or mode setter) before the first tick. The ticker's functions
// hold this block's address: the block stays where it was built.

#include "vantrel/blocks/TickerSwitcher.h"
#include "vantrel/blocks/compressor/CompressorTypes.h"
#include "vantrel/blocks/sidechain_eq/SornSideChainEq.h"
#include "vantrel/dsp/StereoPair.h"

namespace vantrel::blocks::compressor
{

class SornCompressor
{
public:
  using Pair = dsp::StereoPair<float>;
  using Ticker = TickerSwitcher<Pair(const Pair&), EnvelopeFollowerMode, CompressorModel, bool>;

  explicit SornCompressor(float sampleRate);
  SornCompressor(const SornCompressor&) = delete;
  SornCompressor& operator=(const SornCompressor&) = delete;

  Pair tick(const Pair& x) { return mTicker(x); }

  // Clears the running state; settings, coefficients and gains stay.
  void reset();

  void setThreshold(float linear);           // > 0
  void setCompressionRatio(float ratio);
  void setExpansionRatio(float ratio);
  void setAttackTime(float seconds);
  void setReleaseTime(float seconds);
  void setAutoReleaseEnabled(bool enabled);
  void setOutputGain(float db);
  void setMakeupEnabled(bool enabled);
  void setDryWet(float wet);                 // 0 dry only, 1 wet only
  void setCompressionModel(CompressorModel model);     // other values are ignored
  void setEnvelopeFollowerMode(EnvelopeFollowerMode mode); // other values are ignored
  void setKnee(float db);

  sidechain_eq::SornSideChainEq<Pair>& sideChainEq() { return mSideChainEq; }

  // The one-pole smoothing coefficient 1 - exp(-1 / (time * sample rate)).
  float coefficient(float seconds) const;

  // Read access for owners and tests.
  float threshold() const { return mThreshold; }
  float knee() const { return mKnee; }
  float halfInverseKnee() const { return mHalfInverseKnee; }
  float slope() const { return mSlope; }
  float attackCoeff() const { return mAttackCoeff; }
  float releaseCoeff() const { return mReleaseCoeff; }
  float makeupGain() const { return mMakeupGain; }
  float outputGain() const { return mOutputGain; }
  float envelope() const { return mEnvelope; }
  float autoReleaseWeight() const { return mAutoReleaseWeight; }
  EnvelopeFollowerMode envelopeFollowerMode() const { return mEnvelopeFollowerMode; }
  CompressorModel compressionModel() const { return mCompressionModel; }
  const Ticker& ticker() const { return mTicker; }

private:
  template <typename, typename...>
  friend class blocks::TickerSwitcher;

  template <EnvelopeFollowerMode M, CompressorModel C, bool A>
  Pair tickInternal(const Pair& x);

  float computeAutoReleaseCoeff(float level);
  float onePoleSmoothTick(float target);
  float gainComputer(float level) const;

  void updateRatio();
  void updateMakeupGain();
  void updateAttack();
  void updateRelease();
  void updateTicker();

  float mSampleRate;
  EnvelopeFollowerMode mEnvelopeFollowerMode = EnvelopeFollowerMode::Log;
  CompressorModel mCompressionModel = CompressorModel::Peak;
  bool mAutoReleaseEnabled = false;
  bool mMakeupEnabled = false;
  float mAttackTime = 1.0f;
  float mAttackCoeff = 1.0f;
  float mReleaseTime = 30.0f;
  float mReleaseCoeff = 1.0f;
  float mCompressionFactor = 0.75f;
  float mExpansionFactor = -0.13043475f;
  float mThreshold = 1.0f;
  float mKnee = 0.99657845f;
  float mHalfInverseKnee = 0.5017167f;
  float mSlope = -0.75f;
  float mRmsCoeff;
  float mRmsState = 0.0f;
  float mEnvelope = 0.0f;
  float mAutoReleaseFastCoeff;
  float mAutoReleaseFast = 0.0f;
  float mAutoReleaseSlowCoeff;
  float mAutoReleaseSlow = 0.0f;
  float mAutoReleaseWeightCoeff;
  float mAutoReleaseWeight = 0.0f;
  float mAutoReleaseShortCoeff;
  float mAutoReleaseLongCoeff;
  float mOutputGain = 1.0f;
  float mMakeupGain = 1.0f;
  Pair mDryWet{1.0f, 1.0f};
  sidechain_eq::SornSideChainEq<Pair> mSideChainEq;
  Ticker mTicker;
};

} // namespace vantrel::blocks::compressor
