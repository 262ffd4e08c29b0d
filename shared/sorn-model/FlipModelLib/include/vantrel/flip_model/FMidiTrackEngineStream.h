#pragma once

// What the engine writes back while it plays a MIDI track: the time of the
// last event, the playing session clip, song and clip time, and the incoming
// MIDI and parameter events. Nothing of it is stored, undone or sent to
// peers; it starts empty whenever the object is built. The engine's event
// stream reader writes it on the main thread.

#include "flip/Object.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/EngineSignal.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FMidiTrackState.h"
#include "vantrel/flip_model/ParameterChanges.h"
#include "vantrel/time/TimeInfo.h"
#include "vantrel/time/TimeUnits.h"

#include <optional>
#include <ostream>
#include <variant>

namespace vantrel::flip_model
{

class FMidiTrackEngineStream : public FComponent
{
public:
  // A MIDI message as the track state sends them, or a parameter change.
  using InputMessage = std::variant<midi::NoteOn, midi::NoteOff, midi::ControlChange, midi::PerNoteControlChange,
                                    midi::CommonSongPosition, midi::RealtimeStart, midi::RealtimeContinue,
                                    midi::RealtimeStop, midi::RealtimeClock, midi::RealtimeReset,
                                    ParameterGestureChange, ParameterValueChange>;

  static void declare();

  FMidiTrackEngineStream() = default;

  time::FrameTime eventTime() const { return mEventTime.value(); }
  EngineProperty<time::FrameTime>& eventTimeRef() { return mEventTime; }

  std::optional<int> playingSessionClipIndex() const { return mPlayingSessionClipIndex.value(); }
  EngineProperty<std::optional<int>>& playingSessionClipIndexRef() { return mPlayingSessionClipIndex; }

  const std::optional<time::TimeInfo>& songTimeInfo() const { return mSongTimeInfo.value(); }
  EngineProperty<std::optional<time::TimeInfo>>& songTimeInfoRef() { return mSongTimeInfo; }

  const std::optional<time::TimeInfo>& clipTimeInfo() const { return mClipTimeInfo.value(); }
  EngineProperty<std::optional<time::TimeInfo>>& clipTimeInfoRef() { return mClipTimeInfo; }

  EngineSignal<InputMessage>& inputMessagesRef() { return mInputMessages; }

private:
  EngineProperty<time::FrameTime> mEventTime{time::frameTimeFromQuanta(0)};
  EngineProperty<std::optional<int>> mPlayingSessionClipIndex;
  EngineProperty<std::optional<time::TimeInfo>> mSongTimeInfo;
  EngineProperty<std::optional<time::TimeInfo>> mClipTimeInfo;
  EngineSignal<InputMessage> mInputMessages;
};

// The held alternative in its own text form.
std::ostream& operator<<(std::ostream& os, const FMidiTrackEngineStream::InputMessage& message);

} // namespace vantrel::flip_model
