#pragma once

// The side-chain equaliser's leaves, shared by the devices that filter their
// side-chain signal: switch, filter type, frequency, Q and gain.

#include "vantrel/blocks/sidechain_eq/SideChainEqType.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

namespace vantrel::devices::sidechain_eq::model
{

struct SideChainEq : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = ""};

  struct On : devicekit::AutomatableProperty<bool>
  {
    On()
    {
      name = "Sidechain EQ On";
      shortName = "S/C EQ On";
    }
  };

  struct Mode : devicekit::AutomatableProperty<blocks::sidechain_eq::SideChainEqType>
  {
    Mode()
    {
      using blocks::sidechain_eq::SideChainEqType;
      name = "Sidechain EQ Type";
      shortName = "S/C EQ Type";
      valueNames = {{SideChainEqType::LowShelf, "Low Shelf"}, {SideChainEqType::Bell, "Bell"},
                    {SideChainEqType::HighShelf, "High Shelf"}, {SideChainEqType::LowPass, "Low pass"},
                    {SideChainEqType::BandPass, "Band pass"},   {SideChainEqType::HighPass, "High pass"}};
    }
  };

  struct Freq : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::FrequencyStringConverter;
    using ValueConverter = devicekit::conversion::Log2Converter;

    Freq()
    {
      name = "Sidechain EQ Frequency";
      shortName = "S/C EQ Freq";
      min = 30.0f;
      max = 15000.0f;
      value = 200.0f;
      smoothingMs = 0.0f;
    }
  };

  struct Q : devicekit::AutomatableProperty<float>
  {
    using ValueConverter = devicekit::conversion::Log10Converter;

    Q()
    {
      name = "Sidechain EQ Q";
      shortName = "S/C EQ Q";
      min = 0.1f;
      max = 12.0f;
      value = 0.70710677f; // 1 / sqrt(2)
      smoothingMs = 0.0f;
    }
  };

  struct Gain : devicekit::AutomatableProperty<float>
  {
    using StringConverter = devicekit::conversion::DbStringConverter;

    Gain()
    {
      name = "Sidechain EQ Gain";
      shortName = "S/C EQ Gain";
      min = -15.0f;
      max = 15.0f;
      value = 0.0f;
      smoothingMs = 0.0f;
    }
  };

  using Children = devicekit::Properties<On, Mode, Freq, Q, Gain>;
};

} // namespace vantrel::devices::sidechain_eq::model
