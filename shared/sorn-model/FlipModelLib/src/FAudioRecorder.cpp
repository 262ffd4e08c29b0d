#include "vantrel/flip_model/FAudioRecorder.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/StreamOps.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <string>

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

namespace
{
// 36 lowercase characters, 8-4-4-4-12. One generator per thread; it reads the
// system's random source for every UUID.
std::string randomUuidText()
{
  thread_local boost::uuids::random_generator generator;
  return boost::uuids::to_string(generator());
}
} // namespace

network::uri FAudioRecorder::startRecording(const network::uri& uriPrefix, time::Seconds durationToIgnoreAtStart,
                                            time::Seconds durationToIgnoreAtEnd)
{
  VANTREL_MODEL_ASSERT(uriPrefix.has_scheme());
  network::uri uri(uriPrefix.string() + randomUuidText() + ".wav");
  mRecordMessage.send(RecordMessage(FStartMessage(uri, durationToIgnoreAtStart, durationToIgnoreAtEnd)));
  return uri;
}

void FAudioRecorder::stopRecording() { mRecordMessage.send(RecordMessage(FStopMessage())); }

void FAudioRecorder::declare()
{
  flip::Class<FAudioRecorder>::declare()
      .name("sorn.AudioRecorder")
      .member<FMessage<RecordMessage>, &FAudioRecorder::mRecordMessage>("mRecordMessage")
      .member<FAudioMeter, &FAudioRecorder::mAudioMeter>("mAudioMeter");
}

} // namespace vantrel::flip_model
