#pragma once

// The channel EQ's device model: a flat group of the high-pass switch, three
// band gains, the mid frequency and the output gain. The definition and the
// engine unit share it.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::channel_eq::model
{

namespace detail
{
namespace conv = devicekit::conversion;

// A linear amplitude factor shown in dB, on a logarithmic travel; smoothed
// over 20 ms (the kit's default).
struct GainLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = conv::AmpToDbStringConverter;
  using ValueConverter = conv::GainConverter<conv::Log2Converter>;

  GainLeaf(float minimum, float maximum, const char* shortText = "")
  {
    min = minimum;
    max = maximum;
    value = 1.0f;
    shortName = shortText;
  }
};
} // namespace detail

struct ChannelEq : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct HighpassOn : devicekit::AutomatableProperty<bool>
  {
    HighpassOn() { name = "Highpass On"; }
  };

  struct LowShelfGain : detail::GainLeaf
  {
    LowShelfGain() : GainLeaf(0.18f, 5.6f, "Low Gain") { name = "Low Shelf Gain"; }
  };

  struct MidGain : detail::GainLeaf
  {
    MidGain() : GainLeaf(0.25f, 4.0f) { name = "Mid Gain"; }
  };

  struct MidFrequency : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::FrequencyStringConverter;
    using ValueConverter = devicekit::conversion::Log2Converter;

    MidFrequency()
    {
      name = "Mid Frequency";
      shortName = "Mid Freq";
      min = 120.0f;
      max = 7500.0f;
      value = 1500.0f;
    }
  };

  struct HighShelfGain : detail::GainLeaf
  {
    HighShelfGain() : GainLeaf(0.18f, 5.6f, "High Gain") { name = "High Shelf Gain"; }
  };

  // Named after its class.
  struct Gain : detail::GainLeaf
  {
    Gain() : GainLeaf(0.25f, 4.0f) {}
  };

  using Children = devicekit::Properties<HighpassOn, LowShelfGain, MidGain, MidFrequency, HighShelfGain, Gain>;
};

} // namespace vantrel::devices::channel_eq::model
