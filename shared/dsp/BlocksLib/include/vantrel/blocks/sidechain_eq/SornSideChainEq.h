#pragma once

// The one-band equaliser in front of a side-chain detector: one trapezoidal
// state-variable filter whose low-pass, band-pass and high-pass outputs are
// mixed by weights derived from an analog prototype (shelves, bell, low-pass,
// band-pass, high-pass) or from a plain wire while it is switched off.
//
// The owner writes the settings (directly or through the setters) and calls
// `updateFilter`; `tick` runs per sample. Everything here runs on the audio
// thread: no allocation, lock or throw.

#include "vantrel/blocks/sidechain_eq/SideChainEqType.h"
#include "vantrel/dsp/FastDb.h"
#include "vantrel/dsp/FastMath.h"
#include "vantrel/dsp/StereoPair.h"
#include "vantrel/dsp/filter/FilterPrototype.h"
#include "vantrel/dsp/filter/TrapezoidalSvf.h"

#include <cstdint>

namespace vantrel::blocks::sidechain_eq
{

template <typename T>
class SornSideChainEq;

template <>
class SornSideChainEq<dsp::StereoPair<float>>
{
public:
  using Pair = dsp::StereoPair<float>;

  // Settings, derived by updateFilter.
  void setEnabled(bool on)
  {
    mOn = on;
    updateFilter();
  }
  // Values outside the six types leave the equaliser unchanged.
  void setType(SideChainEqType type)
  {
    if (!isKnownType(type))
      return;
    mType = type;
    updateFilter();
  }
  void setFrequency(float hz)
  {
    mFrequency = dsp::both(hz);
    updateFilter();
  }
  void setQ(float q)
  {
    mQ = dsp::both(q);
    updateFilter();
  }
  void setGainDb(float db)
  {
    mGain = dsp::both(dsp::fastDbToAmp(db));
    updateFilter();
  }

  // Derives the cutoff coefficient, the damping and the three output weights
  // from the settings, per channel. An unknown type leaves them unchanged.
  void updateFilter()
  {
    if (mOn && !isKnownType(mType))
      return;
    updateChannel(&Pair::left, 0);
    updateChannel(&Pair::right, 1);
  }

  // Filters one stereo sample and advances the filter states.
  Pair tick(const Pair& x)
  {
    dsp::SvfState<Pair> state{mS1, mS2};
    const auto out = dsp::trapezoidalSvfTick(x, mG, mK, state, dsp::both(1.0f));
    mS1 = state.s1;
    mS2 = state.s2;
    return (mM0 * out.lowpass + mM1 * out.bandpass) + mM2 * out.highpass;
  }

  void reset()
  {
    mS1 = {};
    mS2 = {};
  }

  static bool isKnownType(SideChainEqType type)
  {
    return static_cast<std::int32_t>(type) >= 0 && static_cast<std::int32_t>(type) <= 5;
  }

  Pair mSampleRate{};
  bool mOn = true;
  SideChainEqType mType = SideChainEqType::HighPass;
  Pair mFrequency{200.0f, 200.0f};
  Pair mQ{0.70710677f, 0.70710677f};
  Pair mGain{1.0f, 1.0f};
  Pair mS1{};
  Pair mS2{};
  Pair mG{};  // prewarped cutoff coefficient, 2 tan(w / 2)
  Pair mK{};  // damping
  Pair mM0{}; // low-pass weight
  Pair mM1{}; // band-pass weight
  Pair mM2{}; // high-pass weight

private:
  void updateChannel(float Pair::*channel, std::size_t index)
  {
    using P = dsp::FilterPrototype<Pair, 2>;
    const float w = 6.2831855f * (mFrequency.*channel) / (mSampleRate.*channel);
    const float c = dsp::prewarpedCoefficient(w);
    const float q = mQ.*channel;
    P::Shape shape;
    float k = 1.0f / q;
    if (!mOn)
      shape = P::Wire{};
    else
    {
      switch (mType)
      {
      case SideChainEqType::LowShelf:
        shape = P::LowShelf{mGain, dsp::both(0.98f), dsp::CutoffPlacement::GeometricMean};
        k = 1.0f / 0.98f;
        break;
      case SideChainEqType::Bell:
        shape = P::Peak{mGain, dsp::CutoffPlacement::GeometricMean};
        k = 0.5f;
        break;
      case SideChainEqType::HighShelf:
        shape = P::HighShelf{mGain, dsp::both(0.98f), dsp::CutoffPlacement::GeometricMean};
        k = 1.0f / 0.98f;
        break;
      case SideChainEqType::LowPass:
        shape = P::Lowpass{};
        break;
      case SideChainEqType::BandPass:
        shape = P::Bandpass{};
        break;
      case SideChainEqType::HighPass:
        shape = P::Highpass{};
        break;
      }
    }
    const auto svf = dsp::FilterProtoypeAnalogSvfVisitor::secondOrder(shape, c, k, index);
    mG.*channel = svf.c;
    mK.*channel = svf.k;
    mM0.*channel = svf.lowpass;
    mM1.*channel = svf.bandpass;
    mM2.*channel = svf.highpass;
  }
};

} // namespace vantrel::blocks::sidechain_eq
