#pragma once

// Runs one compiled tick of a block for a while on noisy input, with random
// parameter changes inside the devices' ranges and an occasional reset, and
// reports whether every output was finite and how many allocations the
// ticks, setters and resets made. Used by the tests (briefly) and by the
// opt-in soak program (for minutes).

#include "vantrel/blocks/compressor/SornCompressor.h"
#include "vantrel/blocks/delay/Delay.h"
#include "vantrel/testing/AllocationCounter.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace vantrel::blocks::testing
{

struct SoakResult
{
  bool finite = true;
  std::uint64_t allocations = 0;
};

namespace detail
{
// Noise with silent gaps and loud bursts.
class SoakSignal
{
public:
  explicit SoakSignal(std::mt19937& random) : mRandom(random) {}

  dsp::StereoPair<float> next()
  {
    if (mRemaining-- == 0)
    {
      mRemaining = std::uniform_int_distribution<int>(100, 20000)(mRandom);
      mLevel = std::uniform_int_distribution<int>(0, 3)(mRandom) == 0 ? 0.0f : std::uniform_real_distribution<float>(0.01f, 1.0f)(mRandom);
    }
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    return {mLevel * noise(mRandom), mLevel * noise(mRandom)};
  }

private:
  std::mt19937& mRandom;
  int mRemaining = 0;
  float mLevel = 0.0f;
};

inline bool isFinite(const dsp::StereoPair<float>& y)
{
  return std::isfinite(y.left) && std::isfinite(y.right);
}

inline float uniform(std::mt19937& random, float low, float high)
{
  return std::uniform_real_distribution<float>(low, high)(random);
}
} // namespace detail

// Ticks the delay's table slot `index` (all 192 filled ones can be reached this
// way, also those no setting selects), with the switches set to match it.
inline SoakResult soakDelayVariant(delay::Delay& d, std::size_t index, std::uint64_t samples, std::mt19937& random)
{
  using namespace delay;
  const bool filterModulation = (index >> 6) & 1;
  const bool timeModulation = (index >> 5) & 1;
  d.setEcoProcessing(((index >> 7) & 1) == 0);
  d.setSmoothingMode(static_cast<SmoothingMode>((index >> 3) & 3));
  d.setSimpleAndPingPongLegacyRepitchBehavior((index >> 2) & 1);
  d.setPingPongEnabled((index >> 1) & 1);
  d.setFilterEnabled(index & 1);
  d.reset();

  SoakResult result;
  detail::SoakSignal signal(random);
  const auto& tick = d.ticker().slot(index);
  vantrel::testing::AllocationCounter allocations;
  for (std::uint64_t n = 0; n < samples; ++n)
  {
    if (n % 256 == 0)
    {
      using detail::uniform;
      switch (std::uniform_int_distribution<int>(0, 11)(random))
      {
      case 0:
        d.setDelayTimes({uniform(random, 0.0f, 5.0f), uniform(random, 0.0f, 5.0f)});
        break;
      case 1:
        d.setDelayTimes({uniform(random, 0.0f, 0.05f), uniform(random, 0.0f, 0.05f)});
        break;
      case 2:
        d.setFeedbackGain(uniform(random, 0.0f, 1.0f));
        break;
      case 3:
        d.setDryWetRatio(uniform(random, 0.0f, 1.0f));
        d.setDryWetMode(static_cast<DryWetMode>(std::uniform_int_distribution<int>(0, 1)(random)));
        break;
      case 4:
        d.setFreezeEnabled(std::uniform_int_distribution<int>(0, 1)(random) == 1);
        break;
      case 5:
        d.setFilterFrequency(uniform(random, 50.0f, 18000.0f));
        d.setFilterBandwidth(uniform(random, 0.5f, 9.0f));
        break;
      case 6:
        d.setModulationFrequency(uniform(random, 0.01f, 40.0f));
        break;
      case 7:
        d.setModulationAmountTime(timeModulation ? uniform(random, 0.01f, 1.0f) : 0.0f);
        d.setModulationAmountFilter(filterModulation ? uniform(random, 0.01f, 3.0f) : 0.0f);
        break;
      case 8:
        if (std::uniform_int_distribution<int>(0, 20)(random) == 0)
          d.reset();
        break;
      default:
        break;
      }
    }
    result.finite = result.finite && detail::isFinite(tick(signal.next()));
  }
  result.allocations = allocations.count();
  return result;
}

inline SoakResult soakCompressorVariant(compressor::SornCompressor& c, compressor::EnvelopeFollowerMode mode,
                                        compressor::CompressorModel model, bool autoRelease, std::uint64_t samples,
                                        std::mt19937& random)
{
  using detail::uniform;
  SoakResult result;
  detail::SoakSignal signal(random);
  vantrel::testing::AllocationCounter allocations;
  c.setEnvelopeFollowerMode(mode);
  c.setCompressionModel(model);
  c.setAutoReleaseEnabled(autoRelease);
  c.setAttackTime(0.01f);
  c.setReleaseTime(0.1f);
  c.reset();
  auto& eq = c.sideChainEq();
  for (std::uint64_t n = 0; n < samples; ++n)
  {
    if (n % 256 == 0)
    {
      switch (std::uniform_int_distribution<int>(0, 9)(random))
      {
      case 0:
        c.setThreshold(std::pow(10.0f, uniform(random, -60.0f, 0.0f) / 20.0f));
        c.setKnee(uniform(random, 0.0f, 18.0f));
        break;
      case 1:
        c.setCompressionRatio(uniform(random, 1.0f, 100.0f));
        c.setExpansionRatio(uniform(random, 1.0f, 2.0f));
        break;
      case 2:
        c.setAttackTime(uniform(random, 0.00001f, 1.0f));
        c.setReleaseTime(uniform(random, 0.001f, 3.0f));
        break;
      case 3:
        c.setOutputGain(uniform(random, -36.0f, 36.0f));
        c.setMakeupEnabled(std::uniform_int_distribution<int>(0, 1)(random) == 1);
        break;
      case 4:
        c.setDryWet(uniform(random, 0.0f, 1.0f));
        break;
      case 5:
        eq.setEnabled(std::uniform_int_distribution<int>(0, 1)(random) == 1);
        eq.setType(static_cast<sidechain_eq::SideChainEqType>(std::uniform_int_distribution<int>(0, 5)(random)));
        break;
      case 6:
        eq.setFrequency(uniform(random, 30.0f, 15000.0f));
        eq.setQ(uniform(random, 0.1f, 10.0f));
        eq.setGainDb(uniform(random, -15.0f, 15.0f));
        break;
      case 7:
        if (std::uniform_int_distribution<int>(0, 20)(random) == 0)
          c.reset();
        break;
      default:
        break;
      }
    }
    result.finite = result.finite && detail::isFinite(c.tick(signal.next()));
  }
  result.allocations = allocations.count();
  return result;
}

} // namespace vantrel::blocks::testing
