#pragma once

// The phaser-flanger's device model: the modulation group (two LFOs and an
// envelope follower), then the phaser's own leaves, in declaration order.
// Times are in seconds. The definition and the engine unit share it.

#include "vantrel/blocks/ClassicStereoLfoWaveform.h"
#include "vantrel/blocks/modulation/SyncedRates.h"
#include "vantrel/blocks/phaser/PhaserTypes.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::phaser::model
{

namespace detail
{
namespace conv = devicekit::conversion;

template <typename StringConverterType, typename ValueConverterType = conv::LinearConverter<float>>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;
  using ValueConverter = ValueConverterType;

  FloatLeaf(float minimum, float maximum, float defaultValue, float smoothing, const char* shortText = "")
  {
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = smoothing;
    shortName = shortText;
  }
};

using PercentLeaf = FloatLeaf<conv::PercentStringConverter>;
using FrequencyLeaf = FloatLeaf<conv::FrequencyStringConverter, conv::Log2Converter>;
using TimeLeaf = FloatLeaf<conv::TimeStringConverter>;
using LogTimeLeaf = FloatLeaf<conv::TimeStringConverter, conv::Log2Converter>;

// An LFO rate in hertz.
struct RateLeaf : FrequencyLeaf
{
  RateLeaf(const char* nameText, const char* shortText) : FrequencyLeaf(0.01f, 40.0f, 0.2f, 0.0f, shortText)
  {
    name = nameText;
  }
};

struct SyncLeaf : devicekit::AutomatableProperty<bool>
{
  SyncLeaf(const char* nameText, const char* shortText)
  {
    name = nameText;
    shortName = shortText;
    value = true;
  }
};

// An index into the synced-rate table in stored order, longest first.
struct SyncedRateLeaf : devicekit::AutomatableProperty<int>
{
  using StringConverter =
      conv::BeatSyncedRateStringConverter<blocks::modulation::SyncedRatesOrdering::LongToShort>;

  SyncedRateLeaf(const char* nameText, const char* shortText)
  {
    name = nameText;
    shortName = shortText;
    min = 0;
    max = 21;
    value = 4;
  }
};
} // namespace detail

struct Modulation : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct Amount : detail::PercentLeaf
  {
    Amount() : FloatLeaf(0.0f, 1.0f, 1.0f, 50.0f) {}
  };

  struct Waveform : devicekit::AutomatableProperty<blocks::ClassicStereoLfoWaveform>
  {
    Waveform()
    {
      using W = blocks::ClassicStereoLfoWaveform;
      name = "Modulation Waveform";
      shortName = "Mod Wave";
      value = W::Triangle;
      valueNames = {{W::Sine, "Sine"},
                    {W::Triangle, "Triangle"},
                    {W::TriangleAnalog, "Triangle Analog"},
                    {W::Triangle8, "Triangle 8"},
                    {W::Triangle16, "Triangle 16"},
                    {W::SawUp, "Saw Up"},
                    {W::SawDown, "Saw Down"},
                    {W::Rectangle, "Rectangle"},
                    {W::Random, "Random"},
                    {W::RandomSampleAndHold, "Random S&H"}};
      shortNames = {{W::Sine, "Sine"},    {W::Triangle, "Tri"},    {W::TriangleAnalog, "Tri A"},
                    {W::Triangle8, "Tri 8"}, {W::Triangle16, "Tri 16"}, {W::SawUp, "Saw U"},
                    {W::SawDown, "Saw D"}, {W::Rectangle, "Rect"},  {W::Random, "Rand"},
                    {W::RandomSampleAndHold, "S&H"}};
    }
  };

  struct Frequency : detail::RateLeaf
  {
    Frequency() : RateLeaf("Modulation Frequency", "Mod Freq") {}
  };

  struct Frequency2 : detail::RateLeaf
  {
    Frequency2() : RateLeaf("Modulation Frequency 2", "Mod Freq 2") {}
  };

  struct Sync : detail::SyncLeaf
  {
    Sync() : SyncLeaf("Modulation Sync", "Mod Sync") {}
  };

  struct Sync2 : detail::SyncLeaf
  {
    Sync2() : SyncLeaf("Modulation Sync 2", "Mod Sync 2") {}
  };

  struct SyncedRate : detail::SyncedRateLeaf
  {
    SyncedRate() : SyncedRateLeaf("Modulation Synced Rate", "Mod Rate") {}
  };

  struct SyncedRate2 : detail::SyncedRateLeaf
  {
    SyncedRate2() : SyncedRateLeaf("Modulation Synced Rate 2", "Mod Rate 2") {}
  };

  struct PhaseOffset : detail::FloatLeaf<devicekit::conversion::DegreeStringConverter>
  {
    PhaseOffset() : FloatLeaf(0.0f, 360.0f, 180.0f, 20.0f, "Mod Phase") { name = "Modulation Phase Offset"; }
  };

  struct SpinEnabled : devicekit::AutomatableProperty<bool>
  {
  };

  struct Spin : detail::PercentLeaf
  {
    Spin() : FloatLeaf(0.0f, 0.5f, 0.0f, 20.0f) {}
  };

  struct DutyCycle : detail::PercentLeaf
  {
    DutyCycle() : FloatLeaf(-1.0f, 1.0f, 0.0f, 20.0f) {}
  };

  struct LfoBlend : detail::PercentLeaf
  {
    LfoBlend() : FloatLeaf(0.0f, 1.0f, 0.0f, 20.0f) {}
  };

  struct EnvelopeEnabled : devicekit::AutomatableProperty<bool>
  {
    EnvelopeEnabled()
    {
      shortName = "Env Enabled";
      value = true;
    }
  };

  struct EnvelopeAmount : detail::FloatLeaf<devicekit::conversion::FloatStringConverter>
  {
    EnvelopeAmount() : FloatLeaf(-1.0f, 1.0f, 0.0f, 50.0f, "Env Amount") {}
  };

  struct EnvelopeAttack : detail::TimeLeaf
  {
    EnvelopeAttack() : FloatLeaf(0.0001f, 0.03f, 0.006f, 50.0f, "Env Attack") {}
  };

  struct EnvelopeRelease : detail::TimeLeaf
  {
    EnvelopeRelease() : FloatLeaf(0.0001f, 0.4f, 0.2f, 50.0f, "Env Release") {}
  };

  using Children = devicekit::Properties<Amount, Waveform, Frequency, Frequency2, Sync, Sync2, SyncedRate, SyncedRate2,
                                         PhaseOffset, SpinEnabled, Spin, DutyCycle, LfoBlend, EnvelopeEnabled,
                                         EnvelopeAmount, EnvelopeAttack, EnvelopeRelease>;
};

struct Phaser : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct Mode : devicekit::AutomatableProperty<blocks::phaser::PhaserFlangerMode>
  {
    Mode()
    {
      using M = blocks::phaser::PhaserFlangerMode;
      valueNames = {{M::Phaser, "Phaser"}, {M::Flanger, "Flanger"}, {M::Doubler, "Doubler"}};
    }
  };

  struct Notches : devicekit::AutomatableProperty<int>
  {
    Notches()
    {
      min = 1;
      max = 42;
      value = 4;
    }
  };

  struct FlangerDelayTime : detail::LogTimeLeaf
  {
    FlangerDelayTime() : FloatLeaf(0.0001f, 0.02f, 0.0025f, 50.0f, "Flange Time") {}
  };

  struct DoublerDelayTime : detail::LogTimeLeaf
  {
    DoublerDelayTime() : FloatLeaf(0.02f, 0.15f, 0.08f, 50.0f, "Doubler Time") {}
  };

  struct ModulationBlend : detail::FloatLeaf<devicekit::conversion::FloatStringConverter>
  {
    ModulationBlend() : FloatLeaf(0.0f, 1.0f, 0.0f, 0.0f, "Mod Blend") {}
  };

  struct CenterFrequency : detail::FrequencyLeaf
  {
    CenterFrequency() : FloatLeaf(70.0f, 18500.0f, 1000.0f, 50.0f, "Center Freq") {}
  };

  struct Spread : detail::PercentLeaf
  {
    Spread() : FloatLeaf(0.0f, 1.0f, 0.5f, 50.0f) {}
  };

  struct Feedback : detail::PercentLeaf
  {
    Feedback() : FloatLeaf(0.0f, 0.99f, 0.0f, 50.0f) {}
  };

  struct Warmth : detail::PercentLeaf
  {
    Warmth() : FloatLeaf(0.0f, 1.0f, 0.0f, 50.0f) {}
  };

  struct SafeBassFrequency : detail::FrequencyLeaf
  {
    SafeBassFrequency() : FloatLeaf(5.0f, 3000.0f, 100.0f, 50.0f, "Safe Freq") {}
  };

  struct InvertWet : devicekit::AutomatableProperty<bool>
  {
    InvertWet() { shortName = "FB Inv"; }
  };

  // An amplitude factor on a square-law control.
  struct OutputGain
      : detail::FloatLeaf<devicekit::conversion::AmpToDbStringConverter,
                          devicekit::conversion::GainConverter<devicekit::conversion::ExpConverter>>
  {
    OutputGain() : FloatLeaf(0.0f, 2.0f, 1.0f, 20.0f) { exponent = 2.0f; }
  };

  struct DryWet : detail::PercentLeaf
  {
    DryWet() : FloatLeaf(0.0f, 1.0f, 1.0f, 50.0f) { name = "Dry/Wet"; }
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  using Children = devicekit::Properties<Modulation, Mode, Notches, FlangerDelayTime, DoublerDelayTime, ModulationBlend,
                                         CenterFrequency, Spread, Feedback, Warmth, SafeBassFrequency, InvertWet,
                                         OutputGain, DryWet, VisualizationOn>;
};

} // namespace vantrel::devices::phaser::model
