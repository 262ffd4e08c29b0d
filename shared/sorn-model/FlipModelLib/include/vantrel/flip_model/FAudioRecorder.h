#pragma once

// Records the audio input or output of the song to a file.

#include "flip/Object.h"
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

  static void declare();

  FAudioRecorder() = default;

private:
  FMessage<std::variant<FStartMessage, FStopMessage>> mRecordMessage;
  FAudioMeter mAudioMeter;
};

} // namespace vantrel::flip_model
