#pragma once

// Tempo, groove amount, loop and the transport commands of a song.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FLoop.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FTransportMessages.h"

#include <variant>

namespace vantrel::flip_model
{

class FTransport : public flip::Object
{
public:
  static void declare();

  explicit FTransport(flip::Default& tag);

private:
  FParameter mTempo;
  flip::Float mTempoBeforeCapture;
  flip::Float mTempoAfterCapture;
  FParameter mGrooveAmount;
  flip::Bool mIsMetronomeOn;
  flip::Bool mIsPunchIn;
  flip::Bool mIsPunchOut;
  FLoop mLoop;
  FMessage<std::variant<FSetTimeMessage, FPlayFromMessage, FStopMessage, FResumeMessage>> mTransportControlMessage;
  FMessage<bool> mSetIsArrangementRecordingEnabledMessage;
  FMessage<std::variant<FSetIsTielEnabledMessage, FSetIsTielStartStopSyncEnabledMessage>> mTielControlMessage;
  flip::Bool mIsMidiClockSyncEnabled;
};

} // namespace vantrel::flip_model
