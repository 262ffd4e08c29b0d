#pragma once

// The melodic sampler's device model: the volume, the sample and the voice
// with its amplitude envelope, filter, filter envelope, LFO and playback
// range, in declaration order. The definition and the engine unit share it.

#include "vantrel/blocks/melodic_sampler/MelodicSamplerTypes.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

#include <cmath>
#include <cstdint>

namespace vantrel::blocks
{
// A view of sample data, defined with the sampler voices.
template <typename T>
class SampleView;
} // namespace vantrel::blocks

namespace vantrel::devices::melodic_sampler::model
{

// An envelope time in seconds on a base-10 logarithmic control; unsmoothed.
struct TimeProperty : devicekit::AutomatableProperty<float>
{
  using StringConverter = devicekit::conversion::TimeStringConverter;
  using ValueConverter = devicekit::conversion::Log10Converter;

  TimeProperty(float minimum, float maximum, float defaultValue)
  {
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = 0.0f;
  }
};

// A fraction from 0 to 1 shown as a percentage; unsmoothed.
struct FractionProperty : devicekit::AutomatableProperty<float>
{
  using StringConverter = devicekit::conversion::PercentStringConverter;

  explicit FractionProperty(float defaultValue)
  {
    value = defaultValue;
    smoothingMs = 0.0f;
  }
};

struct AmplitudeEnvelope : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  enum class EnvelopeSustainMode : std::int32_t
  {
    Trigger = 0, // the envelope runs through without holding
    Gate = 1,    // the envelope holds its sustain while the note is held
  };

  struct Attack : TimeProperty
  {
    Attack() : TimeProperty(0.0001f, 20.0f, 0.0001f) {}
  };

  struct Decay : TimeProperty
  {
    Decay() : TimeProperty(0.001f, 60.0f, 0.6f) {}
  };

  // An amplitude factor shown in dB; 0 is silence.
  struct Sustain : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::AmpToDbStringConverter;
    using ValueConverter = devicekit::conversion::GainConverter<devicekit::conversion::ExpConverter>;

    Sustain()
    {
      value = 0.0f;
      exponent = 4.0f;
      smoothingMs = 0.0f;
    }
  };

  struct Release : TimeProperty
  {
    Release() : TimeProperty(0.001f, 60.0f, 0.05f) {}
  };

  struct SustainMode : devicekit::AutomatableProperty<EnvelopeSustainMode>
  {
    SustainMode()
    {
      value = EnvelopeSustainMode::Gate;
      valueNames = {{EnvelopeSustainMode::Trigger, "Trigger"}, {EnvelopeSustainMode::Gate, "Gate"}};
    }
  };

  using Children = devicekit::Properties<Attack, Decay, Sustain, Release, SustainMode>;
};

struct Filter : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct On : devicekit::AutomatableProperty<bool>
  {
    On()
    {
      name = "Filter On";
      value = true;
    }
  };

  // The cutoff in hertz.
  struct Frequency : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::FrequencyStringConverter;
    using ValueConverter = devicekit::conversion::Log10Converter;

    Frequency()
    {
      name = "Filter Frequency";
      shortName = "Filter Freq";
      min = 30.0f;
      max = 22000.0f;
      value = 22000.0f;
      smoothingMs = 0.0f;
    }
  };

  struct Resonance : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::PercentStringConverter;

    Resonance()
    {
      name = "Filter Resonance";
      shortName = "Filter Reso";
      max = 0.9f;
      smoothingMs = 0.0f;
    }
  };

  struct Type : devicekit::AutomatableProperty<blocks::melodic_sampler::FilterType>
  {
    Type()
    {
      using T = blocks::melodic_sampler::FilterType;
      name = "Filter Type";
      valueNames = {{T::Lowpass, "Lowpass"}, {T::Bandpass, "Bandpass"}, {T::Highpass, "Highpass"}};
      displayNames = {{T::Lowpass, "Low-Pass"}, {T::Bandpass, "Band-Pass"}, {T::Highpass, "High-Pass"}};
    }
  };

  struct Slope : devicekit::AutomatableProperty<blocks::melodic_sampler::FilterPoles>
  {
    Slope()
    {
      using P = blocks::melodic_sampler::FilterPoles;
      name = "Filter Slope";
      valueNames = {{P::Two, "12"}, {P::Four, "24"}};
    }
  };

  // How far the filter envelope and the LFO move the cutoff, in semitones.
  struct FrequencyModulationAmounts : devicekit::PropertyGroup
  {
    static constexpr devicekit::GroupNaming kNaming{.name = ""};

    struct EnvelopeAmount : devicekit::AutomatableProperty<int>
    {
      EnvelopeAmount()
      {
        min = -72;
        max = 72;
      }
    };

    struct LfoAmount : devicekit::AutomatableProperty<float>
    {
      LfoAmount()
      {
        name = "LFO Amount";
        max = 24.0f;
      }
    };

    using Children = devicekit::Properties<EnvelopeAmount, LfoAmount>;
  };

  using Children = devicekit::Properties<On, Frequency, Resonance, Type, Slope, FrequencyModulationAmounts>;
};

struct FilterEnvelope : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct Attack : TimeProperty
  {
    Attack() : TimeProperty(0.0001f, 20.0f, 0.0001f) {}
  };

  struct Decay : TimeProperty
  {
    Decay() : TimeProperty(0.001f, 60.0f, 0.6f) {}
  };

  struct Sustain : FractionProperty
  {
    Sustain() : FractionProperty(0.0f) {}
  };

  struct Release : TimeProperty
  {
    Release() : TimeProperty(0.001f, 60.0f, 0.05f) {}
  };

  struct On : devicekit::AutomatableProperty<bool>
  {
  };

  using Children = devicekit::Properties<Attack, Decay, Sustain, Release, On>;
};

struct Lfo : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "LFO"};

  struct On : devicekit::AutomatableProperty<bool>
  {
    On() { value = true; }
  };

  // The rate in hertz on a cubic control.
  struct Rate : devicekit::AutomatableProperty<float>
  {
    using ValueConverter = devicekit::conversion::ExpConverter;

    Rate()
    {
      unit = "Hz";
      min = 0.01f;
      max = 30.0f;
      value = 1.0f;
      exponent = 3.0f;
    }
  };

  struct Type : devicekit::AutomatableProperty<blocks::melodic_sampler::LfoShape>
  {
    Type()
    {
      using S = blocks::melodic_sampler::LfoShape;
      valueNames = {{S::Sine, "Sine"},        {S::Square, "Square"}, {S::Triangle, "Triangle"},
                    {S::SawDown, "Saw Down"}, {S::SawUp, "Saw Up"},  {S::Random, "Random"}};
    }
  };

  using Children = devicekit::Properties<On, Rate, Type>;
};

struct Voice : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  // The sample's amplitude factor, taken by a voice when its note starts.
  struct Gain : devicekit::UserValueProperty<float>
  {
    using StringConverter = devicekit::conversion::AmpToDbStringConverter;
    using ValueConverter = devicekit::conversion::GainConverter<devicekit::conversion::ExpConverter>;

    Gain()
    {
      min = exp10f(-3.5f);
      max = exp10f(1.2f);
      value = exp10f(0.0f);
      exponent = 4.0f;
    }
  };

  struct Transpose : devicekit::AutomatableProperty<int>
  {
    using ValueConverter = devicekit::conversion::SemitoneConverter;

    Transpose()
    {
      unit = "st";
      min = -48;
      max = 48;
    }
  };

  // A fraction of a semitone, shown in cents.
  struct Detune : devicekit::AutomatableProperty<float>
  {
    Detune()
    {
      unit = "ct";
      min = -0.5f;
      max = 0.5f;
      displayScale = 100.0f;
      digits = 0;
    }
  };

  struct VelocityToVolume : FractionProperty
  {
    VelocityToVolume() : FractionProperty(0.0f) { name = "Vel > Vol"; }
  };

  using AmplitudeEnvelope = model::AmplitudeEnvelope;
  using Filter = model::Filter;
  using FilterEnvelope = model::FilterEnvelope;
  using Lfo = model::Lfo;

  struct PlaybackStart : FractionProperty
  {
    PlaybackStart() : FractionProperty(0.0f) {}
  };

  struct PlaybackLength : FractionProperty
  {
    PlaybackLength() : FractionProperty(1.0f) {}
  };

  using Children = devicekit::Properties<Gain, Transpose, Detune, VelocityToVolume, AmplitudeEnvelope, Filter,
                                         FilterEnvelope, Lfo, PlaybackStart, PlaybackLength>;
};

struct MelodicSampler : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  // The level in dB.
  struct Volume : devicekit::AutomatableProperty<float>
  {
    Volume()
    {
      unit = "dB";
      min = -36.0f;
      max = 36.0f;
    }
  };

  // The loaded sample itself; the song keeps its address elsewhere.
  struct Sample : devicekit::ValueProperty<blocks::SampleView<float>>
  {
  };

  using Children = devicekit::Properties<Volume, Sample, Voice>;
};

} // namespace vantrel::devices::melodic_sampler::model

template <>
inline constexpr std::size_t
    vantrel::blocks::kFlagValueCount<vantrel::devices::melodic_sampler::model::AmplitudeEnvelope::EnvelopeSustainMode> =
        2;
