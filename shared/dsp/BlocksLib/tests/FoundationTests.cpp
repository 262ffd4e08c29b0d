#include "BlocksTestHelpers.h"

#include "vantrel/blocks/PseudoTapeModulation.h"
#include "vantrel/blocks/RingBuffer.h"
#include "vantrel/blocks/TickerSwitcher.h"
#include "vantrel/blocks/sidechain_eq/SornSideChainEq.h"
#include "vantrel/dsp/StereoPair.h"
#include "vantrel/dsp/filter/FilterPrototype.h"
#include "vantrel/realtime/NoDenormalScope.h"
#include "vantrel/testing/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <stdexcept>

using namespace vantrel;
using vantrel::dsp::StereoPair;
using vantrel::testing::AllocationCounter;

namespace
{
enum class Colour : std::int32_t
{
  Red,
  Green,
  Blue,
};
} // namespace

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<Colour> = 3;

namespace
{
// A block whose specialisations report their flag values.
struct Probe
{
  using Switcher = blocks::TickerSwitcher<int(int), bool, Colour, bool>;

  template <bool A, Colour C, bool B>
  int tickInternal(int x)
  {
    return x * 1000 + id * 100 + (A ? 10 : 0) + static_cast<int>(C) * 2 + (B ? 1 : 0);
  }

  int id = 0;
  Switcher ticker;
};
} // namespace

TEST(TickerSwitcherTest, PacksTheFirstFlagHighestAndFillsOnlyInRangeSlots)
{
  using S = Probe::Switcher;
  static_assert(S::kSlotCount == 16);
  static_assert(S::indexOf(false, Colour::Red, false) == 0);
  static_assert(S::indexOf(false, Colour::Red, true) == 1);
  static_assert(S::indexOf(false, Colour::Blue, true) == 5);
  static_assert(S::indexOf(true, Colour::Green, false) == 10);
  static_assert(S::indexOf(true, static_cast<Colour>(3), false) == S::kSlotCount);
  static_assert(blocks::TickerSwitcher<int(int), bool, bool, bool>::kSlotCount == 8);

  AllocationCounter allocations;
  Probe probe;
  probe.id = 3;
  EXPECT_TRUE(probe.ticker.isEmpty());
  EXPECT_EQ(probe.ticker.filledSlotCount(), 0u);
  probe.ticker.fill(&probe);
  EXPECT_EQ(probe.ticker.filledSlotCount(), 12u);
  for (std::size_t index : {6u, 7u, 14u, 15u})
    EXPECT_FALSE(probe.ticker.isSlotFilled(index)) << index;

  probe.ticker.select(true, Colour::Blue, true);
  EXPECT_EQ(probe.ticker(2), 2000 + 300 + 10 + 4 + 1);
  probe.ticker.select(true, Colour::Blue, true);
  EXPECT_EQ(probe.ticker(2), 2315);

  // Out of range: empty, never past the table; a valid selection recovers.
  probe.ticker.select(false, static_cast<Colour>(3), true);
  EXPECT_TRUE(probe.ticker.isEmpty());
  probe.ticker.select(false, static_cast<Colour>(200), true);
  EXPECT_TRUE(probe.ticker.isEmpty());
  probe.ticker.select(false, Colour::Green, false);
  EXPECT_EQ(probe.ticker(1), 1302);

  // A second fill replaces every slot; nothing leaks, nothing doubles.
  probe.ticker.fill(&probe);
  EXPECT_EQ(probe.ticker.filledSlotCount(), 12u);
  EXPECT_EQ(allocations.count(), 0u);
}

TEST(TickerSwitcherTest, CopiesStayBoundToTheirSourceUntilFilledAgain)
{
  Probe original;
  original.id = 1;
  original.ticker.fill(&original);
  original.ticker.select(false, Colour::Red, false);

  Probe copy = original;
  copy.id = 2;
  EXPECT_EQ(copy.ticker(0), 100);
  copy.ticker.fill(&copy);
  copy.ticker.select(false, Colour::Red, false);
  EXPECT_EQ(copy.ticker(0), 200);
  EXPECT_EQ(original.ticker(0), 100);
}

TEST(RingBufferTest, DelaysByItsFillCountAndRefillsWithoutAllocating)
{
  blocks::RingBuffer<StereoPair<float>> ring(4);
  std::vector<float> out;
  for (int i = 1; i <= 6; ++i)
  {
    out.push_back(ring.buffer().front().left);
    ring.buffer().pop_front();
    ring.buffer().push_back({static_cast<float>(i), -static_cast<float>(i)});
  }
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0, 1, 2}));

  AllocationCounter allocations;
  ring.setFillCount(2);
  ring.refill();
  EXPECT_EQ(ring.buffer().size(), 2u);
  EXPECT_EQ(ring.buffer()[1].left, 0.0f);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_THROW(blocks::RingBuffer<double>(std::size_t(1) << 62), std::length_error);
}

TEST(TrapezoidalDesignTest, MatchesTheEndsAndScipysPrewarpedBilinearTransform)
{
  using P = dsp::FilterPrototype<StereoPair<float>, 1>;
  const float fs = 48000.0f;
  struct Case
  {
    const char* name;
    P::Shape shape;
    float cutoffHz;
    std::string sections;
    double dc;
    double nyquist;
  };
  const Case cases[] = {
      {"low-pass", P::Lowpass{}, 1000.0f, "lp1:1000", 1.0, 0.0},
      {"high-pass", P::Highpass{}, 1000.0f, "hp1:1000", 0.0, 1.0},
      {"all-pass", P::Allpass{}, 3000.0f, "ap1:3000", 1.0, -1.0},
      {"wire", P::Wire{}, 3000.0f, "wire1:3000", 1.0, 1.0},
      {"low shelf at the cutoff", P::LowShelf{dsp::both(4.0f), dsp::CutoffPlacement::AtCutoff}, 500.0f,
       "ls1:500:4:0", 4.0, 1.0},
      {"low shelf, cut only", P::LowShelf{dsp::both(0.25f), dsp::CutoffPlacement::CutOnly}, 500.0f,
       "ls1:500:0.25:1", 0.25, 1.0},
      {"high shelf, geometric", P::HighShelf{dsp::both(4.0f), dsp::CutoffPlacement::GeometricMean}, 2000.0f,
       "hs1:2000:4:2", 1.0, 4.0},
  };
  const std::vector<double> frequencies{20.0, 100.0, 440.0, 1000.0, 2500.0, 7000.0, 15000.0, 23000.0};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const float w = 2.0f * std::numbers::pi_v<float> * c.cutoffHz;
    const auto h = dsp::trapezoidalTransferFunction(P{dsp::both(w), c.shape}, dsp::both(fs));
    const auto at = [&](double f) {
      const auto z1 = std::polar(1.0, -2.0 * std::numbers::pi * f / fs);
      return (double(h.b0.left) + double(h.b1.left) * z1) / (double(h.a0.left) + double(h.a1.left) * z1);
    };
    EXPECT_NEAR(std::abs(at(0.0) - c.dc), 0.0, 1e-6 * std::abs(c.dc) + 1e-6);
    EXPECT_NEAR(std::abs(at(fs / 2) - c.nyquist), 0.0, 1e-6 * std::abs(c.nyquist) + 1e-6);
    EXPECT_EQ(h.b0.left, h.b0.right);
    const auto reference = blocks::testing::analogReference(fs, c.sections, frequencies);
    for (std::size_t i = 0; i < reference.size(); ++i)
      EXPECT_NEAR(std::abs(at(frequencies[i]) - reference[i]), 0.0, 2e-5 * std::max(1.0, std::abs(reference[i])))
          << frequencies[i] << " Hz";
  }
  // A cutoff past 0.4987 times the sample rate is designed as if it were there.
  const auto past = [&](float hz) {
    return dsp::trapezoidalTransferFunction(P{dsp::both(6.2831855f * hz), P::Lowpass{}}, dsp::both(fs)).a1.left;
  };
  EXPECT_EQ(past(30000.0f), past(24000.0f));
  EXPECT_NE(past(23000.0f), past(24000.0f));
  // Mode 2 of a shelf with gain 4 halves k; mode 1 leaves it (q = min(4, 1)).
  const auto k = [&](dsp::CutoffPlacement placement) {
    const auto h = dsp::trapezoidalTransferFunction(
        P{dsp::both(6283.1855f), P::LowShelf{dsp::both(4.0f), placement}}, dsp::both(fs));
    return h.a0.left - 2.0f;
  };
  EXPECT_FLOAT_EQ(k(dsp::CutoffPlacement::GeometricMean), k(dsp::CutoffPlacement::AtCutoff) / 2.0f);
  EXPECT_EQ(k(dsp::CutoffPlacement::CutOnly), k(dsp::CutoffPlacement::AtCutoff));
}

TEST(PseudoTapeModulationTest, ConstantSpeedsReadOneSampleShortOfTheDelay)
{
  realtime::NoDenormalScope noDenormals;
  blocks::PseudoTapeModulation tape;
  tape.resize(1000);
  const std::int64_t speed = static_cast<std::int64_t>(1.0f / 37.0f * 4294967296.0f);
  auto& history = tape.mSpeedHistories.left;
  auto& state = tape.mReadStates.left;
  history.push(speed);
  history.push(speed);
  state = {1, speed};
  tape.mValidCount = 2;
  AllocationCounter allocations;
  double position = 0.0;
  for (int i = 0; i < 200; ++i)
  {
    tape.mValidCount = std::min(tape.mValidCount + 1, tape.mCapacity);
    history.push(speed);
    position = tape.findReadIndex(1.0f, history, state, 100000);
  }
  EXPECT_NEAR(position, 36.0, 1e-4);
  // The limit holds the position down, and below 1 it is held at 1.
  EXPECT_EQ(tape.findReadIndex(1.0f, history, state, 20), 17.0);
  EXPECT_EQ(allocations.count(), 0u);
}

TEST(SideChainEqTest, ShapesFromTheirPrototypes)
{
  realtime::NoDenormalScope noDenormals;
  using Eq = blocks::sidechain_eq::SornSideChainEq<StereoPair<float>>;
  using Type = blocks::sidechain_eq::SideChainEqType;
  const auto make = [](bool on, Type type, float q, float gainDb) {
    Eq eq;
    eq.mSampleRate = dsp::both(48000.0f);
    eq.mOn = on;
    eq.mType = type;
    eq.mQ = dsp::both(q);
    eq.mGain = dsp::both(dsp::fastDbToAmp(gainDb));
    eq.updateFilter();
    return eq;
  };
  // Switched off, or shelves and bell at 0 dB: the output is the input.
  for (const auto& eq : {make(false, Type::LowPass, 3.0f, 0.0f), make(true, Type::LowShelf, 0.7f, 0.0f),
                         make(true, Type::Bell, 0.7f, 0.0f), make(true, Type::HighShelf, 0.7f, 0.0f)})
  {
    Eq copy = eq;
    for (int i = 0; i < 200; ++i)
    {
      const float x = std::sin(0.3f * static_cast<float>(i));
      const auto y = copy.tick({x, -x});
      ASSERT_NEAR(y.left, x, 1e-5f);
      ASSERT_NEAR(y.right, -x, 1e-5f);
    }
  }
  // The bell ignores Q.
  const auto bellA = make(true, Type::Bell, 0.5f, 6.0f);
  const auto bellB = make(true, Type::Bell, 5.0f, 6.0f);
  EXPECT_EQ(bellA.mK, bellB.mK);
  EXPECT_EQ(bellA.mM1, bellB.mM1);
  // An unknown type changes nothing.
  auto eq = make(true, Type::LowPass, 0.7f, 0.0f);
  const auto before = eq.mM0;
  eq.setType(static_cast<Type>(9));
  EXPECT_EQ(eq.mType, Type::LowPass);
  EXPECT_EQ(eq.mM0, before);
  // A frequency past half the sample rate clamps the cutoff.
  eq.setFrequency(30000.0f);
  EXPECT_EQ(eq.mG.left, 2.0f * dsp::fastTan(1.5668694f));
}

TEST(NoDenormalScopeTest, FlushesInsideAndRestoresAfter)
{
  volatile float tiny = 1e-38f;
  const bool before = realtime::NoDenormalScope::isActive();
  {
    realtime::NoDenormalScope scope;
    EXPECT_TRUE(realtime::NoDenormalScope::isActive());
    EXPECT_EQ(tiny * 0.001f, 0.0f);
    {
      realtime::NoDenormalScope nested;
    }
    EXPECT_TRUE(realtime::NoDenormalScope::isActive());
  }
  EXPECT_EQ(realtime::NoDenormalScope::isActive(), before);
  if (!before)
  {
    EXPECT_NE(tiny * 0.001f, 0.0f);
  }
}
