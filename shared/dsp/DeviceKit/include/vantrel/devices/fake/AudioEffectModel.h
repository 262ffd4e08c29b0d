#pragma once

// The test audio effect's device model: one flat group with a parameter of
// each kind, automatable or not, stored or not, and one value that is no
// parameter. The definition and the engine's test layer share it.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::fake::model
{

struct AudioEffect : devicekit::PropertyGroup
{
  // A linear amplitude.
  struct Volume : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::AmpToDbStringConverter;
    using ValueConverter = devicekit::conversion::ExpConverter;

    Volume()
    {
      min = 0.0f;
      max = 2.0f;
      value = 0.25118857622146606f; // about -12 dB
    }
  };

  // A level in dB.
  struct Gain : devicekit::UserValueProperty<float>
  {
    using StringConverter = devicekit::conversion::DbStringConverter;
    using ValueConverter = devicekit::conversion::LinearConverter<float>;

    Gain()
    {
      min = -12.0f;
      max = 12.0f;
      value = 0.0f;
    }
  };

  struct DirtType : devicekit::UserValueProperty<int>
  {
    DirtType()
    {
      min = 0;
      max = 5;
      value = 2;
    }
  };

  struct SamplesActiveWithoutInput : devicekit::UserValueProperty<int>
  {
    SamplesActiveWithoutInput()
    {
      min = 0;
      max = 32;
      value = 8;
      shouldBeSerialized = device_definitions::ShouldBeSerialized::kNo;
    }
  };

  struct VisualizationOn : devicekit::VisualizationOnProperty
  {
  };

  struct AlwaysOn : devicekit::UserValueProperty<bool>
  {
    AlwaysOn() { shouldBeSerialized = device_definitions::ShouldBeSerialized::kNo; }
  };

  using Children = devicekit::Properties<Volume, Gain, DirtType, SamplesActiveWithoutInput, VisualizationOn, AlwaysOn>;
};

} // namespace vantrel::devices::fake::model
