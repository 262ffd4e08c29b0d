#include "vantrel/flip_model/FClipMessages.h"

namespace vantrel::flip_model
{

void FTriggerSlotMessage::write(flip::StreamBinOut& stream) const
{
  mClipSlotRef.write(stream);
  stream << mNewRecordingClipDuration.value() << mStartTime.has_value();
  if (mStartTime)
    stream << mStartTime->value();
}

// Read aside first: a message that fails to read stays as it was.
void FTriggerSlotMessage::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  flip::Ref clipSlotRef;
  double duration = 0.0;
  bool hasStartTime = false;
  clipSlotRef.read(stream);
  stream >> duration >> hasStartTime;
  std::optional<time::Beats> startTime;
  if (hasStartTime)
  {
    double start = 0.0;
    stream >> start;
    startTime = time::Beats(start);
  }
  *this = FTriggerSlotMessage(clipSlotRef, time::Beats(duration), startTime);
  rollback.commit();
}

void FTriggerSessionRecordingMessage::write(flip::StreamBinOut& stream) const
{
  mClipSlotRef.write(stream);
  stream << mNewRecordingClipDuration.value();
}

void FTriggerSessionRecordingMessage::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  flip::Ref clipSlotRef;
  double duration = 0.0;
  clipSlotRef.read(stream);
  stream >> duration;
  *this = FTriggerSessionRecordingMessage(clipSlotRef, time::Beats(duration));
  rollback.commit();
}

} // namespace vantrel::flip_model
