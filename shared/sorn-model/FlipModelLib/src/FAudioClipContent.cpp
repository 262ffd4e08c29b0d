#include "vantrel/flip_model/FAudioClipContent.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FAudioClipContent::FAudioClipContent(flip::Default& tag) : mWarpMarkers(tag), mGain(tag), mTranspose(tag), mDetune(tag)
{
}

void FAudioClipContent::declare()
{
  flip::Class<FAudioClipContent>::declare()
      .name("sorn.AudioClipContent")
      .inherit<FClipContent>()
      .member<FUri, &FAudioClipContent::mUri>("mUri")
      .member<flip::Bool, &FAudioClipContent::mIsWarped>("mIsWarped")
      .member<FTransientMarkerContainer, &FAudioClipContent::mTransientMarkers>("mTransientMarkers")
      .member<FWarpMarkerContainer, &FAudioClipContent::mWarpMarkers>("mWarpMarkers")
      .member<FParameter, &FAudioClipContent::mGain>("mGain")
      .member<FParameter, &FAudioClipContent::mTranspose>("mTranspose")
      .member<FParameter, &FAudioClipContent::mDetune>("mDetune");
}

} // namespace vantrel::flip_model
