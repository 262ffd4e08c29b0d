#pragma once

// The noise distortion's device model: five float leaves hanging from the
// root, in declaration order. The definition and the engine unit share it.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::kesmar2::model
{

struct Kesmar2 : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct Amount : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::PercentStringConverter;

    Amount()
    {
      min = 0.0f;
      max = 1.0f;
      value = 0.2f;
    }
  };

  // The noise filter's centre frequency in hertz.
  struct Frequency : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::FrequencyStringConverter;
    using ValueConverter = devicekit::conversion::Log2Converter;

    Frequency()
    {
      min = 20.0f;
      max = 18000.0f;
      value = 500.0f;
      smoothingMs = 0.0f;
    }
  };

  struct FilterWidth : devicekit::AutomatableProperty<float>
  {
    FilterWidth()
    {
      min = 0.1f;
      max = 2.5f;
      value = 1.0f;
      smoothingMs = 0.0f;
    }
  };

  struct NoiseBlend : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::PercentStringConverter;

    NoiseBlend()
    {
      min = 0.0f;
      max = 1.0f;
      value = 0.5f;
    }
  };

  struct StereoWidth : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::PercentStringConverter;

    StereoWidth()
    {
      min = 0.0f;
      max = 1.0f;
      value = 0.25f;
    }
  };

  using Children = devicekit::Properties<Amount, Frequency, FilterWidth, NoiseBlend, StereoWidth>;
};

} // namespace vantrel::devices::kesmar2::model
