#pragma once

// The limiter's device model: one flat group of leaves, in declaration order.
// Levels are in dB and the release time in ms. The definition and the engine
// unit share it.

#include "vantrel/blocks/limiter/LimiterTypes.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::limiter::model
{

struct Limiter : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "", .shortName = ""};

  // A level in dB from -24 to 0 on a curve that gives the upper part of the range most of the control.
  struct CeilingBase : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::DbStringConverter;
    using ValueConverter = devicekit::conversion::ExpConverter;

    explicit CeilingBase(float defaultValue)
    {
      min = -24.0f;
      max = 0.0f;
      value = defaultValue;
      exponent = 0.415f;
      smoothingMs = 4.0f;
    }
  };

  struct Gain : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::DbStringConverter;

    Gain()
    {
      name = "Input Gain";
      min = -24.0f;
      max = 24.0f;
      value = 0.0f;
      smoothingMs = 4.0f;
    }
  };

  struct Ceiling : CeilingBase
  {
    Ceiling() : CeilingBase(-0.3f) {}
  };

  // Milliseconds, shown as a time in seconds.
  struct Release : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::TimeStringConverter;
    using ValueConverter = devicekit::conversion::Log2Converter;

    Release()
    {
      name = "Release Time";
      shortName = "Release";
      min = 0.01f;
      max = 3000.0f;
      value = 100.0f;
      displayScale = 0.001f;
      smoothingMs = 0.0f;
    }
  };

  struct AutoRelease : devicekit::AutomatableProperty<bool>
  {
    AutoRelease() { name = "Auto"; }
  };

  struct LinkAmount : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::PercentStringConverter;

    LinkAmount()
    {
      shortName = "Link";
      value = 1.0f;
      smoothingMs = 0.0f;
    }
  };

  struct LinkAmountMidSide : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::PercentStringConverter;

    LinkAmountMidSide()
    {
      name = "M/S Link Amount";
      shortName = "M/S Link";
      value = 0.0f;
      smoothingMs = 0.0f;
    }
  };

  struct Lookahead : devicekit::AutomatableProperty<blocks::limiter::LimiterLookahead>
  {
    Lookahead()
    {
      using L = blocks::limiter::LimiterLookahead;
      valueNames = {{L::Ms1_5, "1.5 ms"}, {L::Ms3, "3 ms"}, {L::Ms6, "6 ms"}};
      shortNames = {{L::Ms1_5, "1.5"}, {L::Ms3, "3"}, {L::Ms6, "6"}};
    }
  };

  struct Routing : devicekit::AutomatableProperty<blocks::limiter::LimiterRouting>
  {
    Routing()
    {
      using R = blocks::limiter::LimiterRouting;
      valueNames = {{R::LeftRight, "L/R"}, {R::MidSide, "M/S"}};
    }
  };

  struct Mode : devicekit::AutomatableProperty<blocks::limiter::LimiterMode>
  {
    Mode()
    {
      using M = blocks::limiter::LimiterMode;
      valueNames = {{M::Standard, "Standard"}, {M::SoftClip, "Soft Clip"}, {M::TruePeak, "True Peak"}};
    }
  };

  struct Maximize : devicekit::AutomatableProperty<bool>
  {
    Maximize() { name = "Maximize On"; }
  };

  struct MaximizeThreshold : CeilingBase
  {
    MaximizeThreshold() : CeilingBase(0.0f) { shortName = "Threshold"; }
  };

  struct MaximizeOutput : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::DbStringConverter;

    MaximizeOutput()
    {
      shortName = "Output";
      min = -24.0f;
      max = 0.0f;
      value = 0.0f;
      smoothingMs = 4.0f;
    }
  };

  struct LegacySmoothing : devicekit::UserValueProperty<bool>
  {
    LegacySmoothing() { value = true; }
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  using Children =
      devicekit::Properties<Gain, Ceiling, Release, AutoRelease, LinkAmount, LinkAmountMidSide, Lookahead, Routing,
                            Mode, Maximize, MaximizeThreshold, MaximizeOutput, LegacySmoothing, VisualizationOn>;
};

} // namespace vantrel::devices::limiter::model
