#pragma once

// A warp marker pins a position in a sample (seconds) to a position in clip
// time (beats, on the tick grid). Stored in a `flip::Vector` as 16-byte
// records: seconds, then beats, as big-endian doubles.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>

namespace vantrel::flip_model
{

class FWarpMarker
{
public:
  FWarpMarker() = default;
  // Model requirements: seconds not negative, beats on the tick grid.
  FWarpMarker(time::Seconds seconds, time::Beats beats);

  time::Seconds seconds() const { return mSeconds; }
  time::Beats beats() const { return mBeats; }

  friend bool operator==(const FWarpMarker& a, const FWarpMarker& b)
  {
    return a.mSeconds == b.mSeconds && a.mBeats == b.mBeats;
  }
  friend bool operator!=(const FWarpMarker& a, const FWarpMarker& b) { return !(a == b); }

  void write(flip::StreamBinOut& stream) const;
  // A NaN or bytes that end early throw; the marker and the stream then stay as they were.
  void read(flip::StreamBinIn& stream);

private:
  time::Seconds mSeconds;
  time::Beats mBeats;
};

// "(<beats> beats, <seconds> s)".
std::ostream& operator<<(std::ostream& os, const FWarpMarker& marker);

} // namespace vantrel::flip_model
