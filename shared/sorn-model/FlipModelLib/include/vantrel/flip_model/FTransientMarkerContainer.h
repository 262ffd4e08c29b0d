#pragma once

// Transients found in the audio of a clip.

#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FTransientMarker.h"

namespace vantrel::flip_model
{

class FTransientMarkerContainer : public flip::Object
{
public:
  static void declare();

  FTransientMarkerContainer() = default;

private:
  flip::Vector<FTransientMarker> mTransientMarkers;
};

} // namespace vantrel::flip_model
