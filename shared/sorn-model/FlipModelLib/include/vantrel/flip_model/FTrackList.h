#pragma once

// The player and return tracks of a song, in order.

#include "flip/Array.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FTrack.h"

namespace vantrel::flip_model
{

class FTrackList : public flip::Object
{
public:
  static void declare();

  explicit FTrackList(flip::Default& tag);

private:
  flip::Array<FTrack> mTracks;
};

} // namespace vantrel::flip_model
