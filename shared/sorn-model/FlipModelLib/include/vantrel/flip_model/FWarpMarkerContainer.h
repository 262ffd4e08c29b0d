#pragma once

// The warp markers of an audio clip's sample, which pin sample seconds to clip
// beats, and the tempo that goes on after the last marker. Changed on the main
// thread inside a transaction. `replace` keeps the markers in increasing
// order with every segment between 5 and 999 beats per minute; validation
// checks only the tempo and each marker on its own, since order and segment
// tempos are enforced where markers are written.

#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FWarpMarker.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/time/BoundedBeatTimeInterval.h"
#include "vantrel/time/TimeUnits.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

namespace vantrel::flip_model
{

class FWarpMarkerContainer : public flip::Object, public IValidatable
{
public:
  // A closed span of sample seconds.
  struct SecondsInterval
  {
    time::Seconds start;
    time::Seconds end;

    friend bool operator==(const SecondsInterval&, const SecondsInterval&) = default;
    friend std::ostream& operator<<(std::ostream& os, const SecondsInterval& interval)
    {
      return os << "SecondsInterval{start: " << interval.start << ", end: " << interval.end << "}";
    }
  };

  // The limits of one segment between two neighbouring markers, m1 before m2.
  // Beat values are rounded to the beat grid where they are computed.
  struct Constraints
  {
    static constexpr time::TempoD kMinSegmentBpm{5.0};
    static constexpr time::TempoD kMaxSegmentBpm{999.0};

    // The beat distances that the segment's seconds may span.
    static time::BoundedBeatTimeInterval validBeatTimeDistanceInterval(const FWarpMarker& m1, const FWarpMarker& m2);
    // The beats m1 may take while m2 and both seconds stay.
    static time::BoundedBeatTimeInterval validBeatTimeInterval(const FWarpMarker& m1, const FWarpMarker& m2);
    // The seconds m1 may take while m2 and both beats stay; none when every
    // bound lies before the sample's start, and bounds below it become 0.
    static std::optional<SecondsInterval> validSampleTimeInterval(const FWarpMarker& m1, const FWarpMarker& m2);
    // m1 strictly before m2 in both seconds and beats, at a segment tempo in the limits.
    static bool markersRespectConstraints(const FWarpMarker& m1, const FWarpMarker& m2);
  };

  static void declare();

  // No markers, 120 beats per minute after the last.
  FWarpMarkerContainer();
  // For a document read: the tempo stays 0 until the stored value arrives.
  explicit FWarpMarkerContainer(flip::Default& tag);
  FWarpMarkerContainer(FWarpMarkerContainer&& other);

  // Decoded once per change of the stored bytes.
  const std::vector<FWarpMarker>& warpMarkers() const { return mWarpMarkers.value(); }
  flip::Vector<FWarpMarker>& warpMarkersRef() { return mWarpMarkers; }
  const flip::Vector<FWarpMarker>& warpMarkersRef() const { return mWarpMarkers; }

  time::TempoD tempoAfterLastMarker() const { return time::TempoD(mTempoAfterLastMarker); }
  flip::Float& tempoAfterLastMarkerRef() { return mTempoAfterLastMarker; }
  const flip::Float& tempoAfterLastMarkerRef() const { return mTempoAfterLastMarker; }
  // Model requirement: within the segment limits.
  void setTempoAfterLastMarker(time::TempoD tempoAfterLastMarker);

  // Replaces the markers at [dstStart, dstEnd) by `range`. Model requirements,
  // in order: the marker before the run and the first new one, each pair of
  // `range`, and the last new one and the marker after the run respect the
  // constraints. Stores only when the bytes change. Indices past the end are
  // a programming error and stop the program.
  void replace(std::size_t dstStart, std::size_t dstEnd, const std::vector<FWarpMarker>& range);

  // The tempo in the limits; every marker with seconds >= 0 and beats on the grid.
  void validate() const override;

private:
  flip::Vector<FWarpMarker> mWarpMarkers;
  flip::Float mTempoAfterLastMarker;
};

} // namespace vantrel::flip_model
