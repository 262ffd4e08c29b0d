#pragma once

// Sends and solo state of tracks, devices and rack chains. A track and a rack
// chain answer through their mixer device (`trackMixerDevice()`,
// `mixerDevice()`); a device through its sends component and its mixer
// parameters component. The component classes are template arguments with the
// song model's classes as defaults. Document thread only.

#include "vantrel/flip_model/ComponentLookup.h"

#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <ostream>

namespace vantrel::flip_model
{

class FSends;
class FAudioMixerParameters;

namespace detail
{
// The mixer device of a track or rack chain; a device is its own.
template <class Owner>
decltype(auto) mixerDeviceOf(Owner& owner)
{
  if constexpr (requires { owner.trackMixerDevice(); })
    return (owner.trackMixerDevice());
  else if constexpr (requires { owner.mixerDevice(); })
    return (owner.mixerDevice());
  else
    return (owner);
}
} // namespace detail

// The send array of the owner's mixer device.
template <class SendsComponent = FSends, class Owner>
decltype(auto) sends(Owner& owner)
{
  return (detail::mixerDeviceOf(owner).template component<SendsComponent>().sends());
}

// Whether the solo parameter of the owner's mixer device is on (manual value not 0).
template <class MixerParameters = FAudioMixerParameters, class Owner>
bool isSoloed(const Owner& owner)
{
  return detail::mixerDeviceOf(owner).template component<MixerParameters>().solo().manualValue() != 0.0;
}

enum class SoloingState : std::uint8_t
{
  kNone = 0,         // not soloed, and no track is
  kSoloed = 1,       //
  kMutedViaSolo = 2, // silent because another track is soloed
};

std::ostream& operator<<(std::ostream& os, SoloingState state);

using SoloingStates = boost::container::small_vector<SoloingState, 16>;

namespace detail
{
// One state per track of the range, in order; no allocation up to 16 tracks.
template <class MixerParameters = FAudioMixerParameters, class Tracks>
SoloingStates soloingStates(const Tracks& tracks)
{
  SoloingStates states;
  bool anySoloed = false;
  for (const auto& track : tracks)
  {
    const bool soloed = isSoloed<MixerParameters>(track);
    anySoloed = anySoloed || soloed;
    states.push_back(soloed ? SoloingState::kSoloed : SoloingState::kNone);
  }
  if (anySoloed)
    for (SoloingState& state : states)
      if (state == SoloingState::kNone)
        state = SoloingState::kMutedViaSolo;
  return states;
}
} // namespace detail

} // namespace vantrel::flip_model
