#pragma once

// The reverb's device model: one flat group of leaves, in declaration order.
// The pre-delay and decay times are in ms; the levels are amplitude factors.
// The definition and the engine unit share it.

#include "vantrel/blocks/TickerSwitcher.h"
#include "vantrel/blocks/reverb/ReverbTypes.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

#include <cstdint>

namespace vantrel::devices::reverb
{

// The density of the diffuse network, from sparse to high.
enum class ReverbQualityMode : std::int32_t
{
  SuperEco = 0,
  Eco = 1,
  Mid = 2,
  High = 3,
};

} // namespace vantrel::devices::reverb

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<vantrel::devices::reverb::ReverbQualityMode> = 4;

namespace vantrel::devices::reverb::model
{

namespace detail
{
namespace conv = devicekit::conversion;

// A float leaf; none of the reverb's is smoothed.
template <typename StringConverterType, typename ValueConverterType = conv::LinearConverter<float>>
struct FloatLeaf : devicekit::AutomatableProperty<float>
{
  using StringConverter = StringConverterType;
  using ValueConverter = ValueConverterType;

  FloatLeaf(const char* nameText, float minimum, float maximum, float defaultValue)
  {
    name = nameText;
    min = minimum;
    max = maximum;
    value = defaultValue;
    smoothingMs = 0.0f;
  }
};

using FrequencyLeaf = FloatLeaf<conv::FrequencyStringConverter, conv::Log2Converter>;
using NumberLeaf = FloatLeaf<conv::FloatStringConverter>;
using PercentLeaf = FloatLeaf<conv::PercentStringConverter>;
using LevelLeaf = FloatLeaf<conv::AmpToDbStringConverter>;

// Milliseconds, shown as a time.
struct MillisecondsLeaf : FloatLeaf<conv::TimeStringConverter, conv::Log2Converter>
{
  MillisecondsLeaf(const char* nameText, float minimum, float maximum, float defaultValue)
      : FloatLeaf(nameText, minimum, maximum, defaultValue)
  {
    displayScale = 0.001f;
  }
};

struct Switch : devicekit::AutomatableProperty<bool>
{
  explicit Switch(bool on, const char* nameText = "")
  {
    value = on;
    name = nameText;
  }
};
} // namespace detail

struct Reverb : devicekit::PropertyGroup
{
  static constexpr devicekit::GroupNaming kNaming{.name = "", .shortName = ""};

  struct PreDelay : detail::MillisecondsLeaf
  {
    PreDelay() : MillisecondsLeaf("Predelay", 0.5f, 250.0f, 2.5f) {}
  };

  struct BandHighOn : detail::Switch
  {
    BandHighOn() : Switch(false, "In LowCut On") {}
  };

  struct BandLowOn : detail::Switch
  {
    BandLowOn() : Switch(true, "In HighCut On") {}
  };

  struct BandFreq : detail::FrequencyLeaf
  {
    BandFreq() : FloatLeaf("In Filter Freq", 50.0f, 18000.0f, 830.0f) {}
  };

  struct BandWidth : detail::NumberLeaf
  {
    BandWidth() : FloatLeaf("In Filter Width", 0.5f, 9.0f, 5.85f) {}
  };

  struct SpinOn : detail::Switch
  {
    SpinOn() : Switch(true, "ER Spin On") {}
  };

  struct EarlyReflectModFreq : detail::FrequencyLeaf
  {
    EarlyReflectModFreq() : FloatLeaf("ER Spin Rate", 0.074f, 1.3f, 0.2977f) {}
  };

  struct EarlyReflectModDepth : detail::FloatLeaf<devicekit::conversion::FloatStringConverter,
                                                  devicekit::conversion::Log2Converter>
  {
    EarlyReflectModDepth() : FloatLeaf("ER Spin Amount", 2.0f, 55.0f, 17.5f) {}
  };

  struct DiffuseDelay : detail::NumberLeaf
  {
    DiffuseDelay() : FloatLeaf("ER Shape", 0.0f, 1.0f, 0.5f) {}
  };

  struct ShelfHighOn : detail::Switch
  {
    ShelfHighOn() : Switch(true, "HiFilter On") {}
  };

  struct HighFilterType : devicekit::AutomatableProperty<blocks::reverb::ReverbHighFilterType>
  {
    HighFilterType()
    {
      using T = blocks::reverb::ReverbHighFilterType;
      name = "HiFilter Type";
      valueNames = {{T::Shelf, "Shelf"}, {T::Lowpass, "Lowpass"}};
    }
  };

  struct ShelfHiFreq : detail::FrequencyLeaf
  {
    ShelfHiFreq() : FloatLeaf("HiFilter Freq", 20.0f, 16000.0f, 4500.0f) {}
  };

  struct ShelfHiGain : detail::NumberLeaf
  {
    ShelfHiGain() : FloatLeaf("HiShelf Gain", 0.2f, 1.0f, 0.7f) {}
  };

  struct ShelfLowOn : detail::Switch
  {
    ShelfLowOn() : Switch(false, "LowShelf On") {}
  };

  struct ShelfLoFreq : detail::FrequencyLeaf
  {
    ShelfLoFreq() : FloatLeaf("LowShelf Freq", 20.0f, 15000.0f, 90.0f) {}
  };

  struct ShelfLoGain : detail::NumberLeaf
  {
    ShelfLoGain() : FloatLeaf("LowShelf Gain", 0.2f, 1.0f, 0.75f) {}
  };

  struct ChorusOn : detail::Switch
  {
    ChorusOn() : Switch(true) {}
  };

  struct SizeModFreq : detail::FrequencyLeaf
  {
    SizeModFreq() : FloatLeaf("Chorus Rate", 0.01f, 8.0f, 0.02f) {}
  };

  struct SizeModDepth : detail::NumberLeaf
  {
    SizeModDepth() : FloatLeaf("Chorus Amount", 0.01f, 4.0f, 0.02f) {}
  };

  struct DecayTime : detail::MillisecondsLeaf
  {
    DecayTime() : MillisecondsLeaf("Decay Time", 200.0f, 60000.0f, 1200.0f) {}
  };

  struct AllPassGain : detail::PercentLeaf
  {
    AllPassGain() : FloatLeaf("Diffusion", 0.001f, 0.96f, 0.6f) {}
  };

  struct AllPassSize : detail::PercentLeaf
  {
    AllPassSize() : FloatLeaf("Scale", 0.05f, 1.0f, 0.4f) {}
  };

  struct FreezeOn : detail::Switch
  {
    FreezeOn() : Switch(false) {}
  };

  struct FlatOn : detail::Switch
  {
    FlatOn() : Switch(true) {}
  };

  struct CutOn : detail::Switch
  {
    CutOn() : Switch(true) {}
  };

  struct RoomSize : detail::FloatLeaf<devicekit::conversion::FloatStringConverter, devicekit::conversion::Log2Converter>
  {
    RoomSize() : FloatLeaf("", 0.222f, 500.0f, 100.0f) {}
  };

  struct SizeSmoothing : devicekit::AutomatableProperty<blocks::reverb::ReverbSizeSmoothingMode>
  {
    SizeSmoothing()
    {
      using S = blocks::reverb::ReverbSizeSmoothingMode;
      valueNames = {{S::None, "None"}, {S::Slow, "Slow"}, {S::Fast, "Fast"}};
    }
  };

  struct StereoSeparation : detail::NumberLeaf
  {
    StereoSeparation() : FloatLeaf("Stereo Image", 0.0f, 120.0f, 100.0f) {}
  };

  struct RoomType : devicekit::AutomatableProperty<ReverbQualityMode>
  {
    RoomType()
    {
      using Q = ReverbQualityMode;
      name = "Density";
      valueNames = {{Q::SuperEco, "SuperEco"}, {Q::Eco, "Eco"}, {Q::Mid, "Mid"}, {Q::High, "High"}};
      displayNames = {{Q::SuperEco, "Sparse"}, {Q::Eco, "Low"}};
    }
  };

  struct MixReflect : detail::LevelLeaf
  {
    MixReflect() : FloatLeaf("Reflect Level", 0.03f, 1.9953f, 1.0f) {}
  };

  struct MixDiffuse : detail::LevelLeaf
  {
    MixDiffuse() : FloatLeaf("Diffuse Level", 0.03f, 1.9953f, 1.0f) {}
  };

  struct MixDirect : detail::PercentLeaf
  {
    MixDirect() : FloatLeaf("Dry/Wet", 0.0f, 1.0f, 0.55f) {}
  };

  using Children =
      devicekit::Properties<PreDelay, BandHighOn, BandLowOn, BandFreq, BandWidth, SpinOn, EarlyReflectModFreq,
                            EarlyReflectModDepth, DiffuseDelay, ShelfHighOn, HighFilterType, ShelfHiFreq, ShelfHiGain,
                            ShelfLowOn, ShelfLoFreq, ShelfLoGain, ChorusOn, SizeModFreq, SizeModDepth, DecayTime,
                            AllPassGain, AllPassSize, FreezeOn, FlatOn, CutOn, RoomSize, SizeSmoothing,
                            StereoSeparation, RoomType, MixReflect, MixDiffuse, MixDirect>;
};

} // namespace vantrel::devices::reverb::model
