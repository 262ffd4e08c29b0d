#include "vantrel/flip_model/FClipArrangement.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FClipArrangement::declare()
{
  flip::Class<FClipArrangement>::declare()
      .name("sorn.ClipArrangement")
      .member<flip::Array<FArrangementClip>, &FClipArrangement::mClips>("mClips")
      .member<flip::Array<FArrangementClip>, &FClipArrangement::mRecordingClips>("mRecordingClips");
}

} // namespace vantrel::flip_model
