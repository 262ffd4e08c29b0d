#pragma once

// The clips part of a track: timeline, clip slots and playing state.

#include "flip/Array.h"
#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/flip_model/FClipArrangement.h"
#include "vantrel/flip_model/FClipMessages.h"
#include "vantrel/flip_model/FClipSlot.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FPlayingState.h"
#include "vantrel/flip_model/FTrackStepArrangement.h"

#include <variant>

namespace vantrel::flip_model
{

class FClips : public FComponent
{
public:
  static void declare();

  explicit FClips(flip::Default& tag);

private:
  flip::Enum<ClipType> mClipType;
  FClipArrangement mClipArrangement;
  flip::Array<FClipSlot> mClipSlots;
  flip::Bool mIsFrozen;
  FPlayingState mPlayingState;
  FMessage<std::variant<FTriggerSlotMessage, FStartSessionRecordingMessage, FTriggerSessionRecordingMessage,
                        FStopSessionRecordingMessage>>
      mEngineMessage;
  FTrackStepArrangement mStepArrangement;
};

} // namespace vantrel::flip_model
