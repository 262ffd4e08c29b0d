#include "vantrel/flip_model/FClips.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FClips::FClips(flip::Default&) {}

void FClips::declare()
{
  flip::Class<FClips>::declare()
      .name("sorn.Clips")
      .inherit<FComponent>()
      .member<flip::Enum<ClipType>, &FClips::mClipType>("mClipType")
      .member<FClipArrangement, &FClips::mClipArrangement>("mClipArrangement")
      .member<flip::Array<FClipSlot>, &FClips::mClipSlots>("mClipSlots")
      .member<flip::Bool, &FClips::mIsFrozen>("mIsFrozen")
      .member<FPlayingState, &FClips::mPlayingState>("mPlayingState")
      .member<FMessage<std::variant<FTriggerSlotMessage, FStartSessionRecordingMessage, FTriggerSessionRecordingMessage,
                                    FStopSessionRecordingMessage>>,
              &FClips::mEngineMessage>("mEngineMessage")
      .member<FTrackStepArrangement, &FClips::mStepArrangement>("mStepArrangement");
}

} // namespace vantrel::flip_model
