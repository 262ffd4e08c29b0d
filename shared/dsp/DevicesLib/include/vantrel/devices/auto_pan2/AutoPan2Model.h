#pragma once

// The auto pan-tremolo's device model: the mode, the modulation source and
// the device-level leaves, in declaration order. The definition and the
// engine unit share it.

#include "vantrel/blocks/auto_pan2/AutoPan2Types.h"
#include "vantrel/blocks/modulation/SyncedRates.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::auto_pan2::model
{

namespace detail
{
namespace conv = devicekit::conversion;

// A float leaf over a range with its default; unsmoothed.
template <typename StringConverterType, typename ValueConverterType = conv::LinearConverter<float>>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;
  using ValueConverter = ValueConverterType;

  FloatLeaf(float minimum, float maximum, float defaultValue, const char* shortText = "")
  {
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = 0.0f;
    shortName = shortText;
  }
};

using PercentLeaf = FloatLeaf<conv::PercentStringConverter>;
using DegreeLeaf = FloatLeaf<conv::DegreeStringConverter>;

// A time in seconds on the curve with exponent 3.33.
struct TimeLeaf : FloatLeaf<conv::TimeStringConverter, conv::ExpConverter>
{
  TimeLeaf(float minimum, float maximum, float defaultValue) : FloatLeaf(minimum, maximum, defaultValue)
  {
    exponent = 3.33f;
  }
};
} // namespace detail

struct AutoPan2 : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct Mode : devicekit::AutomatableProperty<blocks::auto_pan2::ProcessingMode>
  {
    Mode()
    {
      using M = blocks::auto_pan2::ProcessingMode;
      valueNames = {{M::Panning, "Panning"}, {M::Tremolo, "Tremolo"}};
    }
  };

  struct Modulation : devicekit::PropertyGroup
  {
    static constexpr devicekit::GroupNaming kNaming{.shortName = ""};

    struct Amount : detail::PercentLeaf
    {
      Amount() : FloatLeaf(0.0f, 1.0f, 0.5f) {}
    };

    struct Waveform : devicekit::AutomatableProperty<blocks::auto_pan2::LfoWaveforms>
    {
      Waveform()
      {
        using W = blocks::auto_pan2::LfoWaveforms;
        valueNames = {{W::Sine, "Sine"},     {W::Triangle, "Triangle"}, {W::SharkTooth, "Shark Tooth"},
                      {W::SawUp, "Saw Up"},  {W::SawDown, "Saw Down"},  {W::Square, "Square"},
                      {W::Random, "Random"}, {W::Wander, "Wander"},     {W::SampleAndHold, "S & H"}};
      }
    };

    struct Invert : devicekit::AutomatableProperty<bool>
    {
    };

    struct TimeMode : devicekit::AutomatableProperty<blocks::auto_pan2::LfoRateMode>
    {
      TimeMode()
      {
        using M = blocks::auto_pan2::LfoRateMode;
        valueNames = {{M::Rate, "Rate"},       {M::Time, "Time"},     {M::Synced, "Synced"},
                      {M::Triplet, "Triplet"}, {M::Dotted, "Dotted"}, {M::Sixteenth, "Sixteenth"}};
        displayNames = {{M::Sixteenth, "16th"}};
      }
    };

    struct Frequency : detail::FloatLeaf<devicekit::conversion::FrequencyStringConverter,
                                         devicekit::conversion::Log2Converter>
    {
      Frequency() : FloatLeaf(0.1f, 60.0f, 1.0f) {}
    };

    struct Time : detail::TimeLeaf
    {
      Time() : TimeLeaf(0.1f, 200.0f, 1.0f) {}
    };

    // An index into the synced-rate table, longest first.
    struct SyncedRate : devicekit::AutomatableProperty<int>
    {
      using StringConverter =
          devicekit::conversion::BeatSyncedRateStringConverter<blocks::modulation::SyncedRatesOrdering::LongToShort>;

      SyncedRate()
      {
        shortName = "Rate";
        min = 0;
        max = 21;
        value = 6;
      }
    };

    struct Sixteenth : devicekit::AutomatableProperty<int>
    {
      Sixteenth()
      {
        name = "16th";
        unit = " / 16";
        min = 1;
        max = 64;
        value = 16;
      }
    };

    struct Phase : detail::DegreeLeaf
    {
      Phase() : FloatLeaf(0.0f, 360.0f, 180.0f) {}
    };

    struct PhaseOffset : detail::DegreeLeaf
    {
      PhaseOffset() : FloatLeaf(0.0f, 360.0f, 0.0f, "Offset") {}
    };

    struct StereoMode : devicekit::AutomatableProperty<blocks::auto_pan2::StereoMode>
    {
      StereoMode()
      {
        using S = blocks::auto_pan2::StereoMode;
        valueNames = {{S::Phase, "Phase"}, {S::Spin, "Spin"}};
        shortNames = {{S::Phase, "Phi"}, {S::Spin, "Spin"}};
      }
    };

    struct Spin : detail::PercentLeaf
    {
      Spin() : FloatLeaf(0.0f, 0.5f, 0.0f) {}
    };

    using Children = devicekit::Properties<Amount, Waveform, Invert, TimeMode, Frequency, Time, SyncedRate, Sixteenth,
                                           Phase, PhaseOffset, StereoMode, Spin>;
  };

  struct PanningWaveformShape : detail::PercentLeaf
  {
    PanningWaveformShape() : FloatLeaf(0.0f, 1.0f, 0.0f, "Panning Shape") {}
  };

  struct TremoloWaveformShape : detail::PercentLeaf
  {
    TremoloWaveformShape() : FloatLeaf(-1.0f, 1.0f, 0.0f, "Tremolo Shape") {}
  };

  struct AttackTime : detail::TimeLeaf
  {
    AttackTime() : TimeLeaf(0.0f, 5.0f, 0.0f) {}
  };

  struct DynamicFrequencyModulation : detail::PercentLeaf
  {
    DynamicFrequencyModulation() : FloatLeaf(-1.0f, 1.0f, 0.0f, "Dyn Mod") {}
  };

  struct HarmonicMode : devicekit::AutomatableProperty<bool>
  {
    HarmonicMode() { shortName = "Harmonic"; }
  };

  struct VintageMode : devicekit::AutomatableProperty<bool>
  {
    VintageMode() { shortName = "Vintage"; }
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  using Children = devicekit::Properties<Mode, Modulation, PanningWaveformShape, TremoloWaveformShape, AttackTime,
                                         DynamicFrequencyModulation, HarmonicMode, VintageMode, VisualizationOn>;
};

} // namespace vantrel::devices::auto_pan2::model
