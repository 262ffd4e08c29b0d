#pragma once

// The MIDI part of a track: input, output, arpeggiator and note messages.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FArpeggiator.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FMidiInputMode.h"
#include "vantrel/midi/MidiMessage.h"

#include <cstdint>
#include <optional>

namespace vantrel::flip_model
{

class FMidiTrackState : public FComponent
{
public:
  using SentMidiMessage = std::variant<midi::NoteOn, midi::NoteOff, midi::ControlChange, midi::PerNoteControlChange,
                                       midi::CommonSongPosition, midi::RealtimeStart, midi::RealtimeContinue,
                                       midi::RealtimeStop, midi::RealtimeClock, midi::RealtimeReset>;

  static void declare();

  explicit FMidiTrackState(flip::Default& tag);

private:
  FMessage<int, float, double> mPlayNoteMessage;
  FMessage<SentMidiMessage, std::optional<std::uint64_t>, bool> mSentMidiMessage;
  flip::Bool mIsFullVelocityOn;
  FArpeggiator mArpeggiator;
  flip::Vector<std::uint64_t> mAreClipNotesAlwaysPlayedData;
  flip::Int mUiOctaveIndex;
  FMidiInputMode mMidiInputMode;
  flip::Int mMidiOutputEndpoint;
};

} // namespace vantrel::flip_model
