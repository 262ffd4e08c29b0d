#pragma once

// The test instrument's device model: parameters of all four value kinds,
// automatable or not, stored or not, two groups of one group type, a group
// that joins its name to its parent's, modulation targets, and members that
// are no parameter (a valueless modulation target, the visualisation switch,
// data values and a sample). The definition and the engine's test layer share it.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::blocks
{
// A view of sample data, defined with the sampler voices.
template <typename T>
class SampleView;
} // namespace vantrel::blocks

namespace vantrel::devices::fake
{

// A record handed to the device as one value.
struct MyPod
{
  std::int32_t number = 0;
  float amount = 0.0f;

  friend bool operator==(const MyPod&, const MyPod&) = default;
};

namespace model
{

// The instrument's times: 0 to 20 s on a fourth-power curve, unsmoothed.
struct TimeProperty : devicekit::AutomatableProperty<float>
{
  using StringConverter = devicekit::conversion::TimeStringConverter;
  using ValueConverter = devicekit::conversion::ExpConverter;

  TimeProperty()
  {
    min = 0.0f;
    max = 20.0f;
    value = 0.02f;
    exponent = 4.0f;
    smoothingMs = 0.0f;
  }
};

// A gain from 0 to 1 shown in dB.
struct UnitGainProperty : devicekit::AutomatableProperty<float>
{
  using StringConverter = devicekit::conversion::AmpToDbStringConverter;
  using ValueConverter = devicekit::conversion::GainConverter<devicekit::conversion::ExpConverter>;

  explicit UnitGainProperty(float curveExponent)
  {
    min = 0.0f;
    max = 1.0f;
    value = 1.0f;
    exponent = curveExponent;
  }
};

// The group type of both oscillators.
struct Oscillator : devicekit::PropertyGroup
{
  enum class OscillatorShape : std::int32_t
  {
    Sine = 0,
    Triangle = 1,
    Saw = 2,
    Square = 3,
  };

  struct On : devicekit::AutomatableProperty<bool>
  {
    On() { value = true; }
  };

  struct Transpose : devicekit::AutomatableProperty<int>
  {
    Transpose()
    {
      unit = "st";
      min = -24;
      max = 24;
    }
  };

  // Shown in cents.
  struct Detune : devicekit::AutomatableProperty<float>, devicekit::ModulationTarget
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

  struct Shape : devicekit::AutomatableProperty<OscillatorShape>
  {
    Shape()
    {
      valueNames = {{OscillatorShape::Sine, "Sine"},
                    {OscillatorShape::Triangle, "Triangle"},
                    {OscillatorShape::Saw, "Saw"},
                    {OscillatorShape::Square, "Square"}};
      displayNames = {{OscillatorShape::Sine, "Sine Display"}, {OscillatorShape::Saw, "Saw Display"}};
      shortNames = {{OscillatorShape::Sine, "Sin"}, {OscillatorShape::Triangle, "Tri"}, {OscillatorShape::Square, "Squ"}};
    }
  };

  struct Gain : UnitGainProperty, devicekit::ModulationTarget
  {
    Gain() : UnitGainProperty(2.0f) {}
  };

  using Children = devicekit::Properties<On, Transpose, Detune, Shape, Gain>;
};

struct AmpEnvelope : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "Amp-Env"};

  enum class EnvelopeSlope : std::int32_t
  {
    Linear = 0,
    Exponential = 1,
  };

  struct AttackTime : TimeProperty
  {
    AttackTime() { shortName = "Attack"; }
  };

  struct DecayTime : TimeProperty
  {
  };

  struct Sustain : UnitGainProperty
  {
    Sustain() : UnitGainProperty(2.0f) {}
  };

  struct ReleaseTime : TimeProperty
  {
  };

  struct Slope : devicekit::AutomatableProperty<EnvelopeSlope>
  {
    Slope()
    {
      value = EnvelopeSlope::Exponential;
      valueNames = {{EnvelopeSlope::Linear, "Linear"}, {EnvelopeSlope::Exponential, "Exponential"}};
    }
  };

  using Children = devicekit::Properties<AttackTime, DecayTime, Sustain, ReleaseTime, Slope>;
};

// Joins its names to the voice's: "Voice Dummy Envelope".
struct DummyEnvelope : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{
      .name = "Dummy Envelope", .shortName = "Dummy", .joinName = true, .joinShortName = true};

  struct DecayTime : TimeProperty
  {
    DecayTime()
    {
      shortName = "Decay";
      shouldBeSerialized = device_definitions::ShouldBeSerialized::kNo;
    }
  };

  using Children = devicekit::Properties<DecayTime>;
};

struct Voice : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "Voice", .shortName = ""};

  struct Oscillator1 : Oscillator
  {
    static constexpr devicekit::GroupNaming kNaming{.shortName = "Osc-1"};
  };

  struct Oscillator2 : Oscillator
  {
    static constexpr devicekit::GroupNaming kNaming{.shortName = "Osc-2"};
  };

  struct Glide : TimeProperty, devicekit::ModulationTarget
  {
    Glide() { value = 0.0f; }
  };

  struct AmpModulation : devicekit::ValuelessModulationTarget
  {
  };

  using Children = devicekit::Properties<Oscillator1, Oscillator2, AmpEnvelope, DummyEnvelope, Glide, AmpModulation>;
};

// Values the host hands over that are no parameters.
struct Data : devicekit::PropertyGroup
{
  struct BlobA : devicekit::ValueProperty<const std::vector<std::int8_t>*>
  {
  };

  struct BlobB : devicekit::ValueProperty<const std::string*>
  {
  };

  struct BlobC : devicekit::ValueProperty<MyPod>
  {
  };

  struct Sample : devicekit::ValueProperty<blocks::SampleView<float>>
  {
  };

  using Children = devicekit::Properties<BlobA, BlobB, BlobC, Sample>;
};

struct Instrument : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "Global", .shortName = ""};

  enum class MonoOrPoly : std::int32_t
  {
    Mono = 0,
    Poly = 1,
  };

  struct Volume : UnitGainProperty, devicekit::ModulationTarget
  {
    Volume() : UnitGainProperty(1.0f) {}
  };

  // -70 dB to +24 dB as an amplitude.
  struct SampleGain : devicekit::UserValueProperty<float>
  {
    using StringConverter = devicekit::conversion::AmpToDbStringConverter;
    using ValueConverter = devicekit::conversion::GainConverter<devicekit::conversion::ExpConverter>;

    SampleGain()
    {
      min = exp10f(-3.5f);
      max = exp10f(1.2f);
      value = exp10f(0.0f);
      exponent = 4.0f;
    }
  };

  struct Log10Param : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::TimeStringConverter;
    using ValueConverter = devicekit::conversion::Log10Converter;

    Log10Param()
    {
      min = 0.001f;
      max = 60.0f;
      value = 0.05f;
      smoothingMs = 0.0f;
    }
  };

  struct MonoPoly : devicekit::UserValueProperty<MonoOrPoly>
  {
    MonoPoly()
    {
      name = "Mono / Poly";
      value = MonoOrPoly::Poly;
      valueNames = {{MonoOrPoly::Mono, "Mono"}, {MonoOrPoly::Poly, "Poly"}};
    }
  };

  struct AlwaysOn : devicekit::UserValueProperty<bool>
  {
  };

  struct SecretMode : devicekit::AutomatableProperty<bool>
  {
    SecretMode() { shouldBeSerialized = device_definitions::ShouldBeSerialized::kNo; }
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  using Children = devicekit::Properties<Voice, Volume, SampleGain, Log10Param, MonoPoly, AlwaysOn, SecretMode,
                                         VisualizationOn, Data>;
};

} // namespace model
} // namespace vantrel::devices::fake

template <>
inline constexpr std::size_t
    vantrel::blocks::kFlagValueCount<vantrel::devices::fake::model::Oscillator::OscillatorShape> = 4;
template <>
inline constexpr std::size_t
    vantrel::blocks::kFlagValueCount<vantrel::devices::fake::model::AmpEnvelope::EnvelopeSlope> = 2;
template <>
inline constexpr std::size_t
    vantrel::blocks::kFlagValueCount<vantrel::devices::fake::model::Instrument::MonoOrPoly> = 2;
