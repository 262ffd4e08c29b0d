#pragma once

// The saturator's device model: one flat group of leaves, in declaration
// order. Drives and levels are in dB. The definition and the engine unit
// share it.

#include "vantrel/blocks/saturator/SaturatorTypes.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::saturator::model
{

namespace detail
{
template <typename StringConverterType>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;

  FloatLeaf(const char* nameText, float minimum, float maximum, float defaultValue, float smoothing)
  {
    name = nameText;
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = smoothing;
  }
};

using DbLeaf = FloatLeaf<devicekit::conversion::DbStringConverter>;
using PercentLeaf = FloatLeaf<devicekit::conversion::PercentStringConverter>;

// A waveshaper amount from 0 to 1, unsmoothed.
struct ShaperLeaf : PercentLeaf
{
  ShaperLeaf(const char* nameText, float defaultValue) : PercentLeaf(nameText, 0.0f, 1.0f, defaultValue, 0.0f) {}
};
} // namespace detail

struct Saturator : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "", .shortName = ""};

  struct PreDrive : detail::DbLeaf
  {
    PreDrive() : FloatLeaf("Drive", -36.0f, 36.0f, 0.0f, 4.0f) {}
  };

  struct PreDcFilter : devicekit::AutomatableProperty<bool>
  {
  };

  struct Type : devicekit::AutomatableProperty<blocks::saturator::SaturatorCurve>
  {
    Type()
    {
      using C = blocks::saturator::SaturatorCurve;
      valueNames = {{C::AnalogClip, "Analog Clip"},   {C::SoftSine, "Soft Sine"},   {C::BassShaper, "Bass Shaper"},
                    {C::MediumCurve, "Medium Curve"}, {C::HardCurve, "Hard Curve"}, {C::SinoidFold, "Sinoid Fold"},
                    {C::DigitalClip, "Digital Clip"}, {C::Waveshaper, "Waveshaper"}};
    }
  };

  struct ColorOn : devicekit::AutomatableProperty<bool>
  {
    ColorOn() { name = "Color On"; }
  };

  // Shown as a percentage of the range end.
  struct BaseDrive : detail::PercentLeaf
  {
    BaseDrive() : FloatLeaf("Color Amount Low", -36.0f, 36.0f, 0.0f, 8.0f)
    {
      shortName = "Color Amt Low";
      displayScale = 1.0f / 36.0f;
    }
  };

  struct ColorFrequency : detail::FloatLeaf<devicekit::conversion::FrequencyStringConverter>
  {
    using ValueConverter = devicekit::conversion::Log2Converter;

    ColorFrequency() : FloatLeaf("Color Frequency", 30.0f, 18500.0f, 1000.0f, 0.0f) { shortName = "Color Freq"; }
  };

  struct ColorWidth : detail::PercentLeaf
  {
    ColorWidth() : FloatLeaf("Color Width", 0.0f, 1.0f, 0.3f, 0.0f) {}
  };

  // Shown as a percentage of the range end.
  struct ColorDepth : detail::PercentLeaf
  {
    ColorDepth() : FloatLeaf("Color Amount High", -24.0f, 24.0f, 0.0f, 8.0f)
    {
      shortName = "Color Amt Hi";
      displayScale = 1.0f / 24.0f;
    }
  };

  struct PostClip : devicekit::AutomatableProperty<blocks::saturator::PostClipMode>
  {
    PostClip()
    {
      using M = blocks::saturator::PostClipMode;
      name = "Post Clip Mode";
      valueNames = {{M::Off, "off"}, {M::On, "on"}, {M::Hard, "hard"}};
      displayNames = {{M::Off, "No Clip"}, {M::On, "Soft Clip"}, {M::Hard, "Hard Clip"}};
    }
  };

  struct PostDrive : detail::DbLeaf
  {
    PostDrive() : FloatLeaf("Output", -36.0f, 0.0f, 0.0f, 8.0f) {}
  };

  struct DryWet : detail::PercentLeaf
  {
    DryWet() : FloatLeaf("Dry/Wet", 0.0f, 1.0f, 1.0f, 8.0f) {}
  };

  struct BassShaperThreshold : detail::DbLeaf
  {
    BassShaperThreshold() : FloatLeaf("Threshold", -50.0f, 0.0f, -50.0f, 8.0f) {}
  };

  struct WsDrive : detail::ShaperLeaf
  {
    WsDrive() : ShaperLeaf("WS Drive", 1.0f) {}
  };

  struct WsLin : detail::ShaperLeaf
  {
    WsLin() : ShaperLeaf("WS Linearity", 0.5f) {}
  };

  struct WsCurve : detail::ShaperLeaf
  {
    WsCurve() : ShaperLeaf("WS Curve", 0.0f) {}
  };

  struct WsDamp : detail::ShaperLeaf
  {
    WsDamp() : ShaperLeaf("WS Damp", 0.0f) {}
  };

  struct WsPeriod : detail::ShaperLeaf
  {
    WsPeriod() : ShaperLeaf("WS Period", 0.0f) {}
  };

  struct WsDepth : detail::ShaperLeaf
  {
    WsDepth() : ShaperLeaf("WS Depth", 0.0f) {}
  };

  // Saved, but switching it is no automation.
  struct Oversampling : devicekit::UserValueProperty<bool>
  {
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  using Children = devicekit::Properties<PreDrive, PreDcFilter, Type, ColorOn, BaseDrive, ColorFrequency, ColorWidth,
                                         ColorDepth, PostClip, PostDrive, DryWet, BassShaperThreshold, WsDrive, WsLin,
                                         WsCurve, WsDamp, WsPeriod, WsDepth, Oversampling, VisualizationOn>;
};

} // namespace vantrel::devices::saturator::model
