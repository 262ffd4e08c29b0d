#pragma once

// Records the audio input or output of the song to a WAV file: start and
// stop commands to the engine's recorder, the level meter of the recorded
// stream, and the file of the last recording the engine finished. Main thread
// only.

#include "flip/Object.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FAudioMeter.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/network/Uri.h"
#include "vantrel/time/TimeUnits.h"

#include <variant>

namespace vantrel::flip_model
{

class FAudioRecorder : public flip::Object
{
public:
  // Start recording into the file at `uri`, leaving out the given stretches
  // at both ends.
  class FStartMessage
  {
  public:
    FStartMessage() = default;
    FStartMessage(network::uri uri, time::Seconds durationToIgnoreAtStart, time::Seconds durationToIgnoreAtEnd);

    const network::uri& uri() const { return mUri; }
    time::Seconds durationToIgnoreAtStart() const { return mDurationToIgnoreAtStart; }
    time::Seconds durationToIgnoreAtEnd() const { return mDurationToIgnoreAtEnd; }

    friend bool operator==(const FStartMessage&, const FStartMessage&) = default;

    // The URI text, then the two durations.
    void write(flip::StreamBinOut& stream) const;
    void read(flip::StreamBinIn& stream);

  private:
    network::uri mUri;
    time::Seconds mDurationToIgnoreAtStart;
    time::Seconds mDurationToIgnoreAtEnd;
  };

  class FStopMessage
  {
  public:
    friend bool operator==(const FStopMessage&, const FStopMessage&) = default;

    void write(flip::StreamBinOut&) const {}
    void read(flip::StreamBinIn&) {}
  };

  using RecordMessage = std::variant<FStartMessage, FStopMessage>;

  static void declare();

  FAudioRecorder() = default;

  // Sends a start into a new file, named by the prefix's text directly
  // followed by a random version-4 UUID and ".wav", and returns its URI. The
  // prefix must have a scheme (failed assertion); a random source or parse
  // failure throws and sends nothing.
  network::uri startRecording(const network::uri& uriPrefix, time::Seconds durationToIgnoreAtStart,
                              time::Seconds durationToIgnoreAtEnd);
  void stopRecording();

  const FMessage<RecordMessage>& recordMessage() const { return mRecordMessage; }

  // Set by the engine's recorder after it closed a file.
  network::uri lastFinishedRecordingUri() const { return mLastFinishedRecordingUri.value(); }
  EngineProperty<network::uri>& lastFinishedRecordingUriRef() { return mLastFinishedRecordingUri; }

  FAudioMeter& audioMeter() { return mAudioMeter; }
  const FAudioMeter& audioMeter() const { return mAudioMeter; }

private:
  FMessage<RecordMessage> mRecordMessage;
  FAudioMeter mAudioMeter;

  EngineProperty<network::uri> mLastFinishedRecordingUri;
};

} // namespace vantrel::flip_model
