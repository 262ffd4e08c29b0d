#pragma once

// Warp markers of the audio of a clip.

#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FWarpMarker.h"

namespace vantrel::flip_model
{

class FWarpMarkerContainer : public flip::Object
{
public:
  static void declare();

  explicit FWarpMarkerContainer(flip::Default& tag);

private:
  flip::Vector<FWarpMarker> mWarpMarkers;
  flip::Float mTempoAfterLastMarker;
};

} // namespace vantrel::flip_model
