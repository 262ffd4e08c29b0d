#include "vantrel/flip_model/FAudioRecorder.h"

#include "flip/Class.h"
#include "vantrel/flip_model/StreamOps.h"

#include <utility>

namespace vantrel::flip_model
{

FAudioRecorder::FStartMessage::FStartMessage(network::uri uri, time::Seconds durationToIgnoreAtStart,
                                             time::Seconds durationToIgnoreAtEnd)
    : mUri(std::move(uri)), mDurationToIgnoreAtStart(durationToIgnoreAtStart),
      mDurationToIgnoreAtEnd(durationToIgnoreAtEnd)
{
}

void FAudioRecorder::FStartMessage::write(flip::StreamBinOut& stream) const
{
  stream << mUri << mDurationToIgnoreAtStart.value() << mDurationToIgnoreAtEnd.value();
}

// Read aside first: a message that fails to read stays as it was.
void FAudioRecorder::FStartMessage::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  network::uri uri;
  double atStart = 0.0;
  double atEnd = 0.0;
  stream >> uri >> atStart >> atEnd;
  *this = FStartMessage(std::move(uri), time::Seconds(atStart), time::Seconds(atEnd));
  rollback.commit();
}

void FAudioRecorder::declare()
{
  flip::Class<FAudioRecorder>::declare()
      .name("sorn.AudioRecorder")
      .member<FMessage<std::variant<FStartMessage, FStopMessage>>, &FAudioRecorder::mRecordMessage>("mRecordMessage")
      .member<FAudioMeter, &FAudioRecorder::mAudioMeter>("mAudioMeter");
}

} // namespace vantrel::flip_model
