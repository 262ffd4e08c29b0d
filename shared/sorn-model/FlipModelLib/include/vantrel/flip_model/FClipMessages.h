#pragma once

// What a track's clips part tells the engine's clip launcher, as the
// alternatives of its engine message: trigger a slot (the null Ref means stop
// the track's clips), start, trigger and stop session recording.

#include "flip/Ref.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/time/TimeUnits.h"

#include <optional>

namespace vantrel::flip_model
{

class FTriggerSlotMessage
{
public:
  FTriggerSlotMessage() = default;
  FTriggerSlotMessage(flip::Ref clipSlotRef, time::Beats newRecordingClipDuration, std::optional<time::Beats> startTime)
      : mClipSlotRef(clipSlotRef), mNewRecordingClipDuration(newRecordingClipDuration), mStartTime(startTime)
  {
  }

  const flip::Ref& clipSlotRef() const { return mClipSlotRef; }
  // The length of a clip that the launch starts recording.
  time::Beats newRecordingClipDuration() const { return mNewRecordingClipDuration; }
  // When to launch; none for the launcher's own quantisation.
  std::optional<time::Beats> startTime() const { return mStartTime; }

  friend bool operator==(const FTriggerSlotMessage&, const FTriggerSlotMessage&) = default;

  // The Ref, the duration, a flag byte and the start time when the flag is 1.
  void write(flip::StreamBinOut& stream) const;
  void read(flip::StreamBinIn& stream);

private:
  flip::Ref mClipSlotRef;
  time::Beats mNewRecordingClipDuration;
  std::optional<time::Beats> mStartTime;
};

class FStartSessionRecordingMessage
{
public:
  friend bool operator==(const FStartSessionRecordingMessage&, const FStartSessionRecordingMessage&) = default;
  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

class FTriggerSessionRecordingMessage
{
public:
  FTriggerSessionRecordingMessage() = default;
  FTriggerSessionRecordingMessage(flip::Ref clipSlotRef, time::Beats newRecordingClipDuration)
      : mClipSlotRef(clipSlotRef), mNewRecordingClipDuration(newRecordingClipDuration)
  {
  }

  const flip::Ref& clipSlotRef() const { return mClipSlotRef; }
  time::Beats newRecordingClipDuration() const { return mNewRecordingClipDuration; }

  friend bool operator==(const FTriggerSessionRecordingMessage&, const FTriggerSessionRecordingMessage&) = default;

  // The Ref, then the duration.
  void write(flip::StreamBinOut& stream) const;
  void read(flip::StreamBinIn& stream);

private:
  flip::Ref mClipSlotRef;
  time::Beats mNewRecordingClipDuration;
};

class FStopSessionRecordingMessage
{
public:
  friend bool operator==(const FStopSessionRecordingMessage&, const FStopSessionRecordingMessage&) = default;
  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

} // namespace vantrel::flip_model
