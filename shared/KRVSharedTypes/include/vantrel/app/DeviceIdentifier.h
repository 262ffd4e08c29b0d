#pragma once

// The kinds of devices, named by the device id text every device of the bridge
// and of the interface's mirror carries. There is deliberately no list of all cases.

#include "vantrel/app/RawValues.h"

namespace vantrel::app
{

enum class DeviceIdentifier
{
  drumRack,
  drumCell, // a drum sampler, one cell of a drum rack
  morvix,   // the polyphonic synthesizer
  wavetable,
  melodicSampler,
  instrumentRack,
  audioEffectRack,
  autopan, // "autoPan"
  limiter,
  delay,
  autoFilter,
  channelEq,
  reverb,
  brakel,         // bit reduction
  chorusEnsemble, // "chorus"
  phaserFlanger,  // "phaser"
  saturator,
  empty, // no device: the empty text
};

template <>
struct RawValues<DeviceIdentifier>
{
  static constexpr std::array<QStringView, 18> texts{
      u"drumRack",        u"drumCell", u"morvix",  u"wavetable", u"melodicSampler", u"instrumentRack",
      u"audioEffectRack", u"autoPan",  u"limiter", u"delay",     u"autoFilter",     u"channelEq",
      u"reverb",          u"brakel",   u"chorus",  u"phaser",    u"saturator",      u"",
  };
};

constexpr bool isDrum(DeviceIdentifier device)
{
  return device == DeviceIdentifier::drumRack;
}

// Everything that is not the drum rack, effects and `empty` included.
constexpr bool isMelodic(DeviceIdentifier device)
{
  return !isDrum(device);
}

// The drum rack counts, as its cells are samplers; a single drumCell does not.
constexpr bool isSampler(DeviceIdentifier device)
{
  return device == DeviceIdentifier::drumRack || device == DeviceIdentifier::melodicSampler;
}

} // namespace vantrel::app
