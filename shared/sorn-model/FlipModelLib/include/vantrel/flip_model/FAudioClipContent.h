#pragma once

// Audio content of a clip: the file, its warping and its clip parameters.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FClipContent.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FTransientMarkerContainer.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/flip_model/FWarpMarkerContainer.h"

namespace vantrel::flip_model
{

class FAudioClipContent : public FClipContent
{
public:
  static void declare();

  explicit FAudioClipContent(flip::Default& tag);

private:
  FUri mUri;
  flip::Bool mIsWarped;
  FTransientMarkerContainer mTransientMarkers;
  FWarpMarkerContainer mWarpMarkers;
  FParameter mGain;
  FParameter mTranspose;
  FParameter mDetune;
};

} // namespace vantrel::flip_model
