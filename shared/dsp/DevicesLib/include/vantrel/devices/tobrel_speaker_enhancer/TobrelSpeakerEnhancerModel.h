#pragma once

// The speaker enhancer's device model: one flat group of leaves, in
// declaration order; none is smoothed. Gains and volumes are amplitude
// factors. The definition and the engine unit share it.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::tobrel_speaker_enhancer::model
{

namespace detail
{
namespace conv = devicekit::conversion;

template <typename StringConverterType, typename ValueConverterType>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;
  using ValueConverter = ValueConverterType;

  FloatLeaf(float minimum, float maximum, float defaultValue)
  {
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = 0.0f;
  }
};

using FrequencyLeaf = FloatLeaf<conv::FrequencyStringConverter, conv::Log2Converter>;
using AmplitudeLeaf = FloatLeaf<conv::AmpToDbStringConverter, conv::GainConverter<conv::LinearConverter<float>>>;
} // namespace detail

struct TobrelSpeakerEnhancer : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "", .shortName = ""};

  // A weight of one term of the harmonic generator.
  struct Harmonic : detail::FloatLeaf<devicekit::conversion::FloatStringConverter,
                                      devicekit::conversion::LinearConverter<float>>
  {
    explicit Harmonic(float defaultValue) : FloatLeaf(0.0f, 1.0f, defaultValue) {}
  };

  struct BandOnOff : devicekit::AutomatableProperty<bool>
  {
    explicit BandOnOff(bool on) { value = on; }
  };

  struct CrossoverFrequency : detail::FrequencyLeaf
  {
    CrossoverFrequency() : FloatLeaf(30.0f, 400.0f, 203.0f) {}
  };

  struct Gain : detail::AmplitudeLeaf
  {
    Gain() : FloatLeaf(1.0f, 16.0f, 2.0f) {}
  };

  struct Attenuation : detail::AmplitudeLeaf
  {
    Attenuation() : FloatLeaf(0.0625f, 1.0f, 1.0f) {}
  };

  struct Harmonic1 : Harmonic
  {
    Harmonic1() : Harmonic(0.0f) {}
  };

  struct Harmonic2 : Harmonic
  {
    Harmonic2() : Harmonic(0.0f) {}
  };

  struct Harmonic3 : Harmonic
  {
    Harmonic3() : Harmonic(0.15f) {}
  };

  struct Harmonic4 : Harmonic
  {
    Harmonic4() : Harmonic(0.28f) {}
  };

  struct HighpassFrequency : detail::FrequencyLeaf
  {
    HighpassFrequency() : FloatLeaf(30.0f, 400.0f, 131.0f) {}
  };

  struct LowpassFrequency : detail::FrequencyLeaf
  {
    LowpassFrequency() : FloatLeaf(30.0f, 1000.0f, 200.0f) {}
  };

  struct HighBandVolume : detail::AmplitudeLeaf
  {
    HighBandVolume() : FloatLeaf(0.0f, 1.0f, 1.0f) {}
  };

  struct LowBandVolume : detail::AmplitudeLeaf
  {
    LowBandVolume() : FloatLeaf(0.0f, 1.0f, 0.0f) {}
  };

  // -24 to +24 dB on a base-2 scale.
  struct ProcessedBandVolume
      : detail::FloatLeaf<devicekit::conversion::AmpToDbStringConverter,
                          devicekit::conversion::GainConverter<devicekit::conversion::Log2Converter>>
  {
    ProcessedBandVolume() : FloatLeaf(0.0625f, 16.0f, 1.3646f) {}
  };

  struct HighBandOnOff : BandOnOff
  {
    HighBandOnOff() : BandOnOff(true) {}
  };

  struct LowBandOnOff : BandOnOff
  {
    LowBandOnOff() : BandOnOff(false) {}
  };

  struct ProcessedBandOnOff : BandOnOff
  {
    ProcessedBandOnOff() : BandOnOff(true) {}
  };

  struct SpeakerEq : devicekit::AutomatableProperty<bool>
  {
    SpeakerEq() { value = true; }
  };

  using Children = devicekit::Properties<CrossoverFrequency, Gain, Attenuation, Harmonic1, Harmonic2, Harmonic3,
                                         Harmonic4, HighpassFrequency, LowpassFrequency, HighBandVolume,
                                         LowBandVolume, ProcessedBandVolume, HighBandOnOff, LowBandOnOff,
                                         ProcessedBandOnOff, SpeakerEq>;
};

} // namespace vantrel::devices::tobrel_speaker_enhancer::model
