#pragma once

// The auto filter's device model: its filter, LFO, envelope, output and
// side-chain leaves in declaration order. The definition and the engine unit
// share it; the leaves' constants are the parameters' ranges, defaults,
// names and converters.

#include "vantrel/blocks/auto_filter2/AutoFilter2Types.h"
#include "vantrel/blocks/modulation/SyncedRates.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"
#include "vantrel/devices/auto_filter2/SyncedRateStringConverter.h"
#include "vantrel/devices/sidechain_eq/SideChainEqModel.h"

#include <cmath>
#include <cstdint>

namespace vantrel::devices::auto_filter2::model
{

enum class FilterSlope12To24 : std::int32_t
{
  Slope12 = 0,
  Slope24 = 1,
};

enum class FilterSlope6To48 : std::int32_t
{
  Slope6 = 0,
  Slope12 = 1,
  Slope24 = 2,
  Slope48 = 3,
};

namespace detail
{
namespace conv = devicekit::conversion;

// A float leaf over a range, with its default and smoothing time.
template <typename StringConverterType, typename ValueConverterType = conv::LinearConverter<float>>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;
  using ValueConverter = ValueConverterType;

  FloatLeaf(float minimum, float maximum, float defaultValue, float smoothingTimeMs)
  {
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = smoothingTimeMs;
  }
};

using PercentLeaf = FloatLeaf<conv::PercentStringConverter>;

// An int leaf with its range, default and unit.
struct IntLeaf : devicekit::AutomatableProperty<int>
{
  IntLeaf(int minimum, int maximum, int defaultValue, const char* unitText = "")
  {
    min = minimum;
    max = maximum;
    value = defaultValue;
    unit = unitText;
  }
};

// A sample-and-hold rate: an exponent of two of a bar, -6 (1/64) to 0 (1).
struct SahRateLeaf : devicekit::AutomatableProperty<int>
{
  using StringConverter = SyncedRateStringConverter;

  SahRateLeaf()
  {
    name = "S&H";
    min = -6;
    max = 0;
    value = -4;
  }
};

// A time in seconds on the curve with exponent 3.33.
struct TimeLeaf : FloatLeaf<conv::TimeStringConverter, conv::ExpConverter>
{
  TimeLeaf(float minimum, float maximum, float defaultValue) : FloatLeaf(minimum, maximum, defaultValue, 0.0f)
  {
    exponent = 3.33f;
  }
};
} // namespace detail

struct AutoFilter2 : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct Filter : devicekit::PropertyGroup
  {
    static constexpr devicekit::GroupNaming kNaming{.name = "Filter", .shortName = ""};

    struct Frequency : detail::FloatLeaf<devicekit::conversion::FrequencyStringConverter,
                                         devicekit::conversion::Log2Converter>
    {
      Frequency() : FloatLeaf(20.0f, 20000.0f, 10000.0f, 20.0f) {}
    };

    struct Resonance : detail::PercentLeaf
    {
      Resonance() : FloatLeaf(0.0f, 1.0f, 0.0f, 20.0f) {}
    };

    struct Morph : detail::PercentLeaf
    {
      Morph() : FloatLeaf(0.0f, 1.0f, 0.0f, 20.0f) {}
    };

    struct Type : devicekit::AutomatableProperty<blocks::auto_filter2::FilterType>
    {
      Type()
      {
        using T = blocks::auto_filter2::FilterType;
        valueNames = {{T::LowPass, "Low-pass"}, {T::HighPass, "High-pass"},  {T::BandPass, "Band-pass"},
                      {T::Notch, "Notch"},      {T::Morph, "Morph"},         {T::Dj, "DJ"},
                      {T::Comb, "Comb"},        {T::Resampling, "Resampling"}, {T::NotchLowPass, "Notch+LP"},
                      {T::Vowel, "Vowel"}};
      }
    };

    struct Slope : devicekit::AutomatableProperty<FilterSlope12To24>
    {
      Slope()
      {
        value = FilterSlope12To24::Slope24;
        valueNames = {{FilterSlope12To24::Slope12, "12dB"}, {FilterSlope12To24::Slope24, "24dB"}};
        shortNames = {{FilterSlope12To24::Slope12, "12"}, {FilterSlope12To24::Slope24, "24"}};
      }
    };

    struct MorphSlope : devicekit::AutomatableProperty<FilterSlope6To48>
    {
      MorphSlope()
      {
        value = FilterSlope6To48::Slope24;
        valueNames = {{FilterSlope6To48::Slope6, "6dB"},
                      {FilterSlope6To48::Slope12, "12dB"},
                      {FilterSlope6To48::Slope24, "24dB"},
                      {FilterSlope6To48::Slope48, "48dB"}};
      }
    };

    struct Circuit : devicekit::AutomatableProperty<blocks::auto_filter2::FilterCircuit>
    {
      Circuit()
      {
        using C = blocks::auto_filter2::FilterCircuit;
        valueNames = {{C::Svf, "SVF"}, {C::Dfm, "DFM"}};
      }
    };

    struct Drive : detail::PercentLeaf
    {
      Drive() : FloatLeaf(0.0f, 1.0f, 0.0f, 20.0f) {}
    };

    // The DJ type's single control: low-pass below the centre, high-pass above.
    struct DjControl : detail::PercentLeaf
    {
      DjControl() : FloatLeaf(-1.0f, 1.0f, 0.0f, 20.0f) { name = "Control"; }
    };

    // The vowel type's pitch in semitones.
    struct VowelPitch : detail::IntLeaf
    {
      VowelPitch() : IntLeaf(-36, 36, 0, "st") { name = "Pitch"; }
    };

    struct VowelFormant : detail::PercentLeaf
    {
      VowelFormant() : FloatLeaf(0.0f, 1.0f, 0.0f, 20.0f) { name = "Formant"; }
    };

    using Children = devicekit::Properties<Frequency, Resonance, Morph, Type, Slope, MorphSlope, Circuit, Drive,
                                           DjControl, VowelPitch, VowelFormant>;
  };

  struct Lfo : devicekit::PropertyGroup
  {
    static constexpr devicekit::GroupNaming kNaming{.name = "LFO"};

    struct Amount : detail::FloatLeaf<devicekit::conversion::PercentStringConverter,
                                      devicekit::conversion::ExpConverter>
    {
      Amount() : FloatLeaf(0.0f, 1.0f, 0.0f, 20.0f) { exponent = 2.0f; }
    };

    struct Waveform : devicekit::AutomatableProperty<blocks::auto_filter2::LfoWaveforms>
    {
      Waveform()
      {
        using W = blocks::auto_filter2::LfoWaveforms;
        shortName = "Wave";
        valueNames = {{W::Sine, "Sine"},       {W::Triangle, "Triangle"},  {W::Saw, "Saw"},
                      {W::Square, "Square"},   {W::RampUp, "Ramp Up"},     {W::RampDown, "Ramp Down"},
                      {W::Wander, "Wander"},   {W::SampleAndHold, "S & H"}};
      }
    };

    struct TimeMode : devicekit::AutomatableProperty<blocks::auto_filter2::LfoRateMode>
    {
      TimeMode()
      {
        using M = blocks::auto_filter2::LfoRateMode;
        shortName = "T Mode";
        valueNames = {{M::Rate, "Rate"},       {M::Time, "Time"},     {M::Synced, "Synced"},
                      {M::Triplet, "Triplet"}, {M::Dotted, "Dotted"}, {M::Sixteenth, "Sixteenth"}};
      }
    };

    struct Frequency : detail::FloatLeaf<devicekit::conversion::FrequencyStringConverter,
                                         devicekit::conversion::Log2Converter>
    {
      Frequency() : FloatLeaf(0.1f, 60.0f, 1.0f, 0.0f) { shortName = "Freq"; }
    };

    struct Time : detail::TimeLeaf
    {
      Time() : TimeLeaf(0.1f, 200.0f, 1.0f) {}
    };

    // An index into the synced-rate table, longest first.
    struct SyncedRate : detail::IntLeaf
    {
      using StringConverter =
          devicekit::conversion::BeatSyncedRateStringConverter<blocks::modulation::SyncedRatesOrdering::LongToShort>;

      SyncedRate() : IntLeaf(0, 21, 4) { shortName = "Rate"; }
    };

    struct Sixteenth : detail::IntLeaf
    {
      Sixteenth() : IntLeaf(1, 64, 16, " / 16") { name = "16th"; }
    };

    struct Phase : detail::FloatLeaf<devicekit::conversion::DegreeStringConverter>
    {
      Phase() : FloatLeaf(0.0f, 360.0f, 0.0f, 0.0f) {}
    };

    // Used only in the tempo-synced time modes.
    struct PhaseOffset : detail::FloatLeaf<devicekit::conversion::DegreeStringConverter>
    {
      PhaseOffset() : FloatLeaf(0.0f, 360.0f, 0.0f, 0.0f) { shortName = "Offset"; }
    };

    struct StereoMode : devicekit::AutomatableProperty<blocks::auto_filter2::StereoMode>
    {
      StereoMode()
      {
        using S = blocks::auto_filter2::StereoMode;
        shortName = "S Mode";
        valueNames = {{S::Phase, "Phase"}, {S::Spin, "Spin"}};
        shortNames = {{S::Phase, "Phi"}, {S::Spin, "Spin"}};
      }
    };

    struct Spin : detail::PercentLeaf
    {
      Spin() : FloatLeaf(0.0f, 0.5f, 0.0f, 0.0f) {}
    };

    // The duty cycle.
    struct Morph : detail::PercentLeaf
    {
      Morph() : FloatLeaf(-1.0f, 1.0f, 0.0f, 0.0f) {}
    };

    // Of the sample-and-hold waveform.
    struct Smoothing : detail::PercentLeaf
    {
      Smoothing() : FloatLeaf(0.0f, 1.0f, 0.0f, 0.0f) {}
    };

    struct QuantizationMode : devicekit::AutomatableProperty<blocks::auto_filter2::LfoQuantizationMode>
    {
      QuantizationMode()
      {
        using Q = blocks::auto_filter2::LfoQuantizationMode;
        shortName = "Q Mode";
        valueNames = {{Q::None, "None"}, {Q::Steps, "Steps"}, {Q::SampleAndHold, "S&H"}};
      }
    };

    // Per LFO cycle.
    struct Steps : detail::IntLeaf
    {
      Steps() : IntLeaf(2, 64, 8) {}
    };

    struct SahRate : detail::SahRateLeaf
    {
    };

    using Children = devicekit::Properties<Amount, Waveform, TimeMode, Frequency, Time, SyncedRate, Sixteenth, Phase,
                                           PhaseOffset, StereoMode, Spin, Morph, Smoothing, QuantizationMode, Steps,
                                           SahRate>;
  };

  struct Envelope : devicekit::PropertyGroup
  {
    static constexpr devicekit::GroupNaming kNaming{.name = "Envelope", .shortName = "Env"};

    struct Amount : detail::PercentLeaf
    {
      Amount() : FloatLeaf(-1.0f, 1.0f, 0.0f, 20.0f) {}
    };

    struct Attack : detail::TimeLeaf
    {
      Attack() : TimeLeaf(0.0f, 0.1f, 0.001f) {}
    };

    struct HoldOn : devicekit::AutomatableProperty<bool>
    {
      HoldOn() { value = true; }
    };

    struct Release : detail::TimeLeaf
    {
      Release() : TimeLeaf(0.0f, 3.0f, 0.25f) {}
    };

    struct SahOn : devicekit::AutomatableProperty<bool>
    {
      SahOn() { name = "S&H On"; }
    };

    struct SahRate : detail::SahRateLeaf
    {
    };

    using Children = devicekit::Properties<Amount, Attack, HoldOn, Release, SahOn, SahRate>;
  };

  // An amplitude shown in dB.
  struct Output : detail::FloatLeaf<
                      devicekit::conversion::AmpToDbStringConverter,
                      devicekit::conversion::GainConverter<devicekit::conversion::LinearConverter<float>>>
  {
    Output() : FloatLeaf(0.0f, 1.0f, 1.0f, 20.0f) {}
  };

  struct SoftClipOn : devicekit::AutomatableProperty<bool>
  {
  };

  struct DryWet : detail::PercentLeaf
  {
    DryWet() : FloatLeaf(0.0f, 1.0f, 1.0f, 20.0f) { name = "Dry/Wet"; }
  };

  // The shared side-chain leaves, the filter type defaulting to high-pass.
  struct SideChainEq : devicekit::PropertyGroup
  {
    static constexpr devicekit::GroupNaming kNaming{.name = ""};

    struct Mode : sidechain_eq::model::SideChainEq::Mode
    {
      Mode() { value = blocks::sidechain_eq::SideChainEqType::HighPass; }
    };

    using Children = devicekit::Properties<sidechain_eq::model::SideChainEq::On, Mode,
                                           sidechain_eq::model::SideChainEq::Freq,
                                           sidechain_eq::model::SideChainEq::Q,
                                           sidechain_eq::model::SideChainEq::Gain>;
  };

  // An amplitude from -70 dB to +24 dB.
  struct InternalSideChainGain : devicekit::UserValueProperty<float>
  {
    InternalSideChainGain()
    {
      min = std::pow(10.0f, -3.5f);
      max = std::pow(10.0f, 1.2f);
      value = 1.0f;
    }
  };

  struct SideChainMono : devicekit::UserValueProperty<bool>
  {
    SideChainMono() { value = true; }
  };

  struct SideChainListen : devicekit::UserValueProperty<bool>
  {
  };

  // Oversamples the filter.
  struct HiQuality : devicekit::UserValueProperty<bool>
  {
  };

  // Seconds of audio per visualisation frame; not saved.
  struct HostVisualisationRate : devicekit::UserValueProperty<float>
  {
    HostVisualisationRate()
    {
      value = 0.02f;
      shouldBeSerialized = device_definitions::ShouldBeSerialized::kNo;
    }
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  using Children = devicekit::Properties<Filter, Lfo, Envelope, Output, SoftClipOn, DryWet, SideChainEq,
                                         InternalSideChainGain, SideChainMono, SideChainListen, HiQuality,
                                         HostVisualisationRate, VisualizationOn>;
};

} // namespace vantrel::devices::auto_filter2::model

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::devices::auto_filter2::model::FilterSlope12To24> =
    2;
template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::devices::auto_filter2::model::FilterSlope6To48> =
    4;
