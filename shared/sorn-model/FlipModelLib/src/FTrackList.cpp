#include "vantrel/flip_model/FTrackList.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FTrackList::FTrackList(flip::Default&) {}

void FTrackList::declare()
{
  flip::Class<FTrackList>::declare()
      .name("sorn.TrackList")
      .member<flip::Array<FTrack>, &FTrackList::mTracks>("mTracks");
}

} // namespace vantrel::flip_model
