#pragma once

// The bit-reduction device's model: one flat group of leaves, in the order
// the device hands them to its block. The definition and the engine unit
// share it.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::brakel2::model
{

namespace detail
{
template <typename StringConverterType, typename ValueConverterType = devicekit::conversion::LinearConverter<float>>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;
  using ValueConverter = ValueConverterType;

  FloatLeaf(const char* nameText, float minimum, float maximum, float defaultValue, float curve = 1.0f)
  {
    name = nameText;
    min = minimum;
    max = maximum;
    value = defaultValue;
    exponent = curve;
    smoothingMs = 0.0f;
  }
};
} // namespace detail

struct Brakel2 : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "", .shortName = ""};

  // The resampling rate in Hz; most of the control lies on the low rates.
  struct SampleRate
      : detail::FloatLeaf<devicekit::conversion::FrequencyStringConverter, devicekit::conversion::ExpConverter>
  {
    SampleRate() : FloatLeaf("Sample Rate", 20.0f, 40000.0f, 40000.0f, 3.3333f) {}
  };

  struct Jitter
      : detail::FloatLeaf<devicekit::conversion::PercentStringConverter, devicekit::conversion::ExpConverter>
  {
    Jitter() : FloatLeaf("Jitter", 0.0f, 1.0f, 0.0f, 2.0f) {}
  };

  struct BitDepth : devicekit::AutomatableProperty<int>
  {
    BitDepth()
    {
      name = "Bit Depth";
      min = 1;
      max = 16;
      value = 16;
    }
  };

  struct QuantizerShape : detail::FloatLeaf<devicekit::conversion::PercentStringConverter>
  {
    QuantizerShape() : FloatLeaf("Quantizer Shape", 0.0f, 1.0f, 0.0f) {}
  };

  struct QuantizerDcShift : devicekit::AutomatableProperty<bool>
  {
    QuantizerDcShift() { name = "DC Shift"; }
  };

  struct EnablePreFilter : devicekit::AutomatableProperty<bool>
  {
    EnablePreFilter() { name = "Pre-Filter On"; }
  };

  struct EnablePostFilter : devicekit::AutomatableProperty<bool>
  {
    EnablePostFilter() { name = "Post-Filter On"; }
  };

  // The post-filter's position in octaves.
  struct PostFilterValue : detail::FloatLeaf<devicekit::conversion::FloatStringConverter>
  {
    PostFilterValue() : FloatLeaf("Post-Filter", -4.0f, 4.0f, 0.0f) {}
  };

  // Saved, but switching it is no automation.
  struct EcoProcessing : devicekit::UserValueProperty<bool>
  {
    EcoProcessing() { value = true; }
  };

  struct DryWet : detail::FloatLeaf<devicekit::conversion::PercentStringConverter>
  {
    DryWet() : FloatLeaf("Dry/Wet", 0.0f, 1.0f, 1.0f) { smoothingMs = 20.0f; }
  };

  using Children = devicekit::Properties<SampleRate, Jitter, BitDepth, QuantizerShape, QuantizerDcShift,
                                         EnablePreFilter, EnablePostFilter, PostFilterValue, EcoProcessing, DryWet>;
};

} // namespace vantrel::devices::brakel2::model
