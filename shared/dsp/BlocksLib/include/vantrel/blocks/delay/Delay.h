#pragma once

// The stereo delay behind the delay effect: two lines of up to 5.32 seconds,
// feedback, freeze (the lines become loops), ping-pong routing, a band filter
// in the path into the lines, a triangle LFO on the delay time and the filter
// band, three ways of following a change of delay time (repitch like tape,
// cross-fade, jump), an "eco" setting for cheaper reads, and a dry/wet mix.
//
// Built with the engine's sample rate off the audio thread (the constructor
// allocates the lines); afterwards one thread calls the setters between ticks
// and `tick` once per stereo sample, and nothing allocates, locks or throws.
// Every combination of modes and switches has its own compiled tick, selected
// when a setting changes. The ticks hold this block's address: it stays where
// it was built. `isActive` turns false once only quiet samples were written
// for a whole line length, so the owner may stop ticking.

#include "vantrel/blocks/PseudoTapeModulation.h"
#include "vantrel/blocks/TickerSwitcher.h"
#include "vantrel/blocks/delay/DelayTypes.h"
#include "vantrel/dsp/DelayLine.h"
#include "vantrel/dsp/DryWet.h"
#include "vantrel/dsp/StereoPair.h"
#include "vantrel/dsp/filter/TrapezoidalSvf.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vantrel::blocks::delay
{

// A value that goes linearly to a target over a number of samples.
struct LinearRamp
{
  float value = 0.0f;
  float target = 0.0f;
  float increment = 0.0f;
  std::uint64_t remaining = 0;
  std::uint64_t length = 0;

  void start(float newTarget, std::uint64_t newLength)
  {
    target = newTarget;
    length = newLength;
    if (newLength < 2 || value == newTarget)
    {
      value = newTarget;
      remaining = 0;
      return;
    }
    remaining = newLength - 1;
    increment = (newTarget - value) / static_cast<float>(newLength - 1);
  }

  // Once per sample; lands on the target exactly on the last step.
  void advance()
  {
    if (remaining == 0)
      return;
    --remaining;
    value = std::fma(-static_cast<float>(remaining), increment, target);
  }
};

class Delay
{
public:
  using Pair = dsp::StereoPair<float>;
  using Ticker = TickerSwitcher<Pair(const Pair&), InterpolationQuality, bool, bool, SmoothingMode, bool, bool, bool>;

  explicit Delay(float sampleRate);
  Delay(const Delay&) = delete;
  Delay& operator=(const Delay&) = delete;

  Pair tick(const Pair& x) { return mTicker(x); }

  // Silences the lines and restarts the smoothing; settings, freeze and LFO stay.
  void reset();

  bool isActive() const { return mQuietSampleCount < delayLineSize(); }
  std::uint64_t delayLineSize() const { return mDelayLines.left.size(); }
  float maxReadableIndex() const { return static_cast<float>(delayLineSize() - 3); }
  // Read positions (samples back before the current write) of delay times in seconds.
  Pair delayTimesToSamples(const Pair& times) const;

  static float computeFilterBandwidthFactor(float octaves);
  static float getHighpassCutoff(float frequency, float bandwidthFactor, float multiplier);
  static float getLowpassCutoff(float frequency, float bandwidthFactor, float multiplier);

  void setDelayTimes(const Pair& seconds) { mDelayTimes = seconds; }
  void setFeedbackGain(float gain) { mFeedbackGain = gain; }
  void setDryWetRatio(float wet);
  void setDryWetMode(DryWetMode mode);       // other values are ignored
  void setFreezeEnabled(bool enabled);
  void setPingPongEnabled(bool enabled);
  void setSmoothingMode(SmoothingMode mode); // other values are ignored
  void setSimpleAndPingPongLegacyRepitchBehavior(bool enabled);
  void setEcoProcessing(bool enabled);
  void setFilterEnabled(bool enabled);
  void setFilterFrequency(float hz);
  void setFilterBandwidth(float octaves);
  void updateFilterFrequencies(float multiplier);
  void setModulationFrequency(float hz);
  void setModulationAmountTime(float octaves);
  void setModulationAmountFilter(float octaves);

  // Read access for owners and tests.
  const Ticker& ticker() const { return mTicker; }
  const LinearRamp& freeze() const { return mFreeze; }
  const std::array<float, 4>& filterCoefficients() const { return mFilterCoefficients; }
  dsp::DryWetGains<float> dryWetGains() const { return mDryWetGains; }
  std::uint64_t writtenSampleCount() const { return mWrittenSampleCount; }
  SmoothingMode smoothingMode() const { return mSmoothingMode; }

private:
  template <typename, typename...>
  friend class blocks::TickerSwitcher;

  template <InterpolationQuality Q, bool FM, bool TM, SmoothingMode S, bool L, bool P, bool F>
  Pair tickInternal(const Pair& x);
  template <bool TM, InterpolationQuality Q, bool L>
  Pair tickRepitchDelay(float lfo);
  template <bool TM, InterpolationQuality Q>
  Pair tickFadeDelay(float lfo);
  template <bool TM>
  Pair tickJumpDelay(float lfo);
  template <bool Legacy>
  dsp::StereoPair<double> computeDelayIndexesRepitchMode(const Pair& targets, const Pair& multipliers);
  template <bool P, bool F>
  Pair delayInput(const Pair& x, const Pair& d);
  template <InterpolationQuality Q>
  float read(const dsp::DelayLine<float>& line, double position) const;
  Pair filterPath(const Pair& v);

  void updateDryWetGains();
  void updateTicker();
  void clearDelayLines();
  void resetSmoothingState();
  void computeFilterCoefficients(float multiplier);

  float mSampleRate;
  dsp::StereoPair<dsp::DelayLine<float>> mDelayLines;
  std::uint64_t mWrittenSampleCount = 5;
  bool mPingPongEnabled = false;
  SmoothingMode mSmoothingMode = SmoothingMode::Repitch;
  Pair mDelayTimes{0.125f, 0.125f};
  float mFeedbackGain = 0.0f;
  DryWetMode mDryWetMode = DryWetMode::Linear;
  float mDryWetRatio = 0.5f;
  bool mEcoProcessing = true;
  dsp::DryWetGains<float> mDryWetGains{0.5f, 0.5f};
  LinearRamp mFreeze;
  Pair mSilenceThresholds{1e-06f, 1e-06f};
  std::uint64_t mQuietSampleCount = ~std::uint64_t(0);
  bool mFilterEnabled = false;
  float mFilterFrequency = 1000.0f;
  float mFilterBandwidthFactor = 4.0f;
  dsp::SvfState<Pair> mHighpassState;
  dsp::SvfState<Pair> mLowpassState;
  // High-pass left, high-pass right, low-pass left, low-pass right.
  std::array<float, 4> mFilterCoefficients{};
  bool mLegacyRepitch = false;
  Pair mSmoothedDelay{};
  Pair mSmoothedDelay2{};
  Pair mSmoothingCoeffs{};
  PseudoTapeModulation mTapeModulation;
  std::array<dsp::StereoPair<double>, 2> mFadePositions{};
  LinearRamp mFade;
  std::uint64_t mFadeSlot = 0;
  float mLfoPhase = 0.0f;
  float mLfoIncrement;
  bool mFilterModulationEnabled = false;
  bool mTimeModulationEnabled = false;
  float mModulationAmountTime = 0.0f;
  float mModulationAmountFilter = 0.0f;
  Ticker mTicker;
};

} // namespace vantrel::blocks::delay
