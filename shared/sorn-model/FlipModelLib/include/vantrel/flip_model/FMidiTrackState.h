#pragma once

// The live-playing part of a MIDI track: what the player set (full velocity,
// arpeggiator, shown octave, MIDI input and output, notes whose clip notes
// always play), two message members through which the app plays into the
// track, and the notes the engine reports as sounding. Only the input mode and
// the output endpoint are undoable. Main thread only.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/ActiveNotes.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FArpeggiator.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FMidiInputMode.h"
#include "vantrel/flip_model/StreamOps.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/midi/MidiMessage.h"

#include <bitset>
#include <cstdint>
#include <optional>

namespace vantrel::flip_model
{

class FMidiTrackState : public FComponent, public IValidatable
{
public:
  using SentMidiMessage = std::variant<midi::NoteOn, midi::NoteOff, midi::ControlChange, midi::PerNoteControlChange,
                                       midi::CommonSongPosition, midi::RealtimeStart, midi::RealtimeContinue,
                                       midi::RealtimeStop, midi::RealtimeClock, midi::RealtimeReset>;
  using PlayNoteMessage = FMessage<int, float, double>;
  // The message, its speaker time in nanoseconds, and whether a later beat time must be ensured.
  using SentMidiMessageMember = FMessage<SentMidiMessage, std::optional<std::uint64_t>, bool>;

  // Words of the clip-notes-always-played flags, high half first.
  static constexpr std::size_t kNumWords = 2;
  static constexpr int kNoMidiEndpoint = -1;
  static constexpr int kMinUiOctaveIndex = 0;
  static constexpr int kMaxUiOctaveIndex = 10;

  // The rule a played note or a sent message breaks, as the sender checks it
  // ("FMidiNote::validVelocity(velocity)"); null when it breaks none. Readers
  // of payloads from peers drop what breaks one.
  static const char* brokenPlayNoteRule(int noteNumber, float velocity);
  static const char* brokenSentMidiRule(const SentMidiMessage& message);

  static void declare();

  // A new state: octave 5, no output, automatic input, no note flagged, a new arpeggiator.
  FMidiTrackState();
  // For reading a document: members at the framework's defaults until the stored values arrive.
  explicit FMidiTrackState(flip::Default& tag);

  // A one-shot note of `durationInSeconds` on the track. Note number and
  // velocity must be valid (failed assertion otherwise; nothing is sent).
  void playNote(int noteNumber, float velocity, double durationInSeconds);
  // Checks the message by kind (failed assertion at the first broken rule;
  // nothing is sent), then sends it with its time and flag.
  void sendMidi(const SentMidiMessage& message, std::optional<std::uint64_t> speakerTimeInNanoseconds,
                bool ensureLaterBeatTime);
  const PlayNoteMessage& playNoteMessage() const { return mPlayNoteMessage; }
  const SentMidiMessageMember& sentMidiMessage() const { return mSentMidiMessage; }

  // The engine's note feedback sets it during the engine's refresh.
  const ActiveNotes& activeNotes() const { return mActiveNotes.value(); }
  EngineProperty<ActiveNotes>& activeNotesRef() { return mActiveNotes; }

  bool isFullVelocityOn() const { return mIsFullVelocityOn; }
  void setIsFullVelocityOn(bool isOn) { mIsFullVelocityOn = isOn; }
  flip::Bool& isFullVelocityOnRef() { return mIsFullVelocityOn; }
  const flip::Bool& isFullVelocityOnRef() const { return mIsFullVelocityOn; }

  FArpeggiator& arpeggiator() { return mArpeggiator; }
  const FArpeggiator& arpeggiator() const { return mArpeggiator; }

  // Bit n for note n. Stored words of another count (from a peer or a
  // corrupted document) read as no note flagged.
  std::bitset<128> areClipNotesAlwaysPlayed() const;
  // The note number is a model requirement ("invalid note number N"); when a
  // hook lets a bad one go on, std::out_of_range is thrown and nothing is
  // stored. Replaces both words (two fresh words when the stored ones are unreadable).
  void setAreClipNotesAlwaysPlayed(int noteNumber, bool isAlwaysPlayed);

  int uiOctaveIndex() const { return static_cast<int>(mUiOctaveIndex); }
  // Model requirements: 0 to 10.
  void setUiOctaveIndex(int index);
  flip::Int& uiOctaveIndexRef() { return mUiOctaveIndex; }
  const flip::Int& uiOctaveIndexRef() const { return mUiOctaveIndex; }

  MidiInputMode midiInputMode() const { return mMidiInputMode.get(); }
  // Undoable.
  void setMidiInputMode(const MidiInputMode& mode) { mMidiInputMode.set(mode); }

  // Empty for no output.
  std::optional<int> midiOutputEndpoint() const;
  // Model requirement: a user endpoint (0 to 127) or none.
  void setMidiOutputEndpoint(std::optional<int> oEndpoint);

  // Octave 0 to 10, output endpoint -1 to 127, then exactly two flag words.
  void validate() const override;

private:
  void disableUndo();

  PlayNoteMessage mPlayNoteMessage;
  SentMidiMessageMember mSentMidiMessage;
  flip::Bool mIsFullVelocityOn;
  FArpeggiator mArpeggiator;
  flip::Vector<std::uint64_t> mAreClipNotesAlwaysPlayedData;
  flip::Int mUiOctaveIndex;
  FMidiInputMode mMidiInputMode;
  flip::Int mMidiOutputEndpoint;

  EngineProperty<ActiveNotes> mActiveNotes;
};

} // namespace vantrel::flip_model
