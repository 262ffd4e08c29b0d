#pragma once

// The transients found in an audio clip's sample, kept sorted by the
// markers' order (time, then volatile first, then energy). Changed on the
// main thread inside a transaction; `replace` keeps the order.

#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FTransientMarker.h"

#include <cstddef>
#include <vector>

namespace vantrel::flip_model
{

class FTransientMarkerContainer : public flip::Object
{
public:
  static void declare();

  FTransientMarkerContainer() = default;

  // Decoded once per change of the stored bytes.
  const std::vector<FTransientMarker>& transientMarkers() const { return mTransientMarkers.value(); }
  flip::Vector<FTransientMarker>& transientMarkersRef() { return mTransientMarkers; }
  const flip::Vector<FTransientMarker>& transientMarkersRef() const { return mTransientMarkers; }

  // Replaces the markers at [dstStart, dstEnd) by `range`. Model requirements,
  // in order: the marker before the run is <= the first new one, `range` is
  // sorted, and the last new one is <= the marker after the run. Stores only
  // when the bytes change. Indices past the end are a programming error and
  // stop the program.
  void replace(std::size_t dstStart, std::size_t dstEnd, const std::vector<FTransientMarker>& range);

private:
  flip::Vector<FTransientMarker> mTransientMarkers;
};

} // namespace vantrel::flip_model
