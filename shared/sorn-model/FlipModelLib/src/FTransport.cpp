#include "vantrel/flip_model/FTransport.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FTransport::FTransport(flip::Default& tag) : mTempo(tag), mGrooveAmount(tag), mLoop(tag) {}

void FTransport::declare()
{
  flip::Class<FTransport>::declare()
      .name("sorn.Transport")
      .member<FParameter, &FTransport::mTempo>("mTempo")
      .member<flip::Float, &FTransport::mTempoBeforeCapture>("mTempoBeforeCapture")
      .member<flip::Float, &FTransport::mTempoAfterCapture>("mTempoAfterCapture")
      .member<FParameter, &FTransport::mGrooveAmount>("mGrooveAmount")
      .member<flip::Bool, &FTransport::mIsMetronomeOn>("mIsMetronomeOn")
      .member<flip::Bool, &FTransport::mIsPunchIn>("mIsPunchIn")
      .member<flip::Bool, &FTransport::mIsPunchOut>("mIsPunchOut")
      .member<FLoop, &FTransport::mLoop>("mLoop")
      .member<FMessage<std::variant<FSetTimeMessage, FPlayFromMessage, FStopMessage, FResumeMessage>>,
              &FTransport::mTransportControlMessage>("mTransportControlMessage")
      .member<FMessage<bool>, &FTransport::mSetIsArrangementRecordingEnabledMessage>(
          "mSetIsArrangementRecordingEnabledMessage")
      .member<FMessage<std::variant<FSetIsTielEnabledMessage, FSetIsTielStartStopSyncEnabledMessage>>,
              &FTransport::mTielControlMessage>("mTielControlMessage")
      .member<flip::Bool, &FTransport::mIsMidiClockSyncEnabled>("mIsMidiClockSyncEnabled");
}

} // namespace vantrel::flip_model
