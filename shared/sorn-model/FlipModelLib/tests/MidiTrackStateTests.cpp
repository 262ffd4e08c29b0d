// The MIDI track state: played notes and sent MIDI on their message members,
// the clip-notes-always-played words, octave and endpoint requirements and
// validation.

#include "SongModelTestSupport.h"
#include "flip/Blob.h"
#include "flip/Transaction.h"
#include "vantrel/flip_model/FMidiTrackEngineStream.h"
#include "vantrel/flip_model/FMidiTrackState.h"
#include "vantrel/flip_model/VariantStreamOps.h"
#include "vantrel/testing/DeathTest.h"

#include <bitset>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using flip_model_test::memberNamed;
using flip_model_test::RecordingRequireHook;
using flip_model_test::validationError;
using Bytes = std::vector<uint8_t>;
using Sent = FMidiTrackState::SentMidiMessage;

// A state as a document read makes it, before the stored values arrive, in a song.
struct ReadState
{
  ReadState()
      : state(dynamic_cast<FMidiTrackState&>(*song.masterTrack().components().emplace<FMidiTrackState>(tag)))
  {
  }
  flip_model_test::SongDocument song;
  flip::Default tag;
  FMidiTrackState& state;
};

// A state as a new MIDI track makes it, in a song.
struct NewState
{
  NewState() : state(dynamic_cast<FMidiTrackState&>(*song.masterTrack().components().emplace<FMidiTrackState>())) {}
  flip_model_test::SongDocument song;
  FMidiTrackState& state;
};

Bytes wordBytes(FMidiTrackState& state)
{
  return static_cast<const flip::Blob&>(
             memberNamed<flip::Vector<std::uint64_t>>(state, "mAreClipNotesAlwaysPlayedData"))
      .value();
}

Bytes concat(std::initializer_list<Bytes> parts)
{
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(MidiTrackStateTest, ANewStateHasItsDefaults)
{
  NewState s;
  EXPECT_EQ(s.state.uiOctaveIndex(), 5);
  EXPECT_EQ(s.state.midiOutputEndpoint(), std::nullopt);
  EXPECT_EQ(memberNamed<flip::Int>(s.state, "mMidiOutputEndpoint"), FMidiTrackState::kNoMidiEndpoint);
  EXPECT_EQ(s.state.midiInputMode(), MidiInputMode(AutoMidiInputMode{}));
  EXPECT_EQ(static_cast<const flip::Blob&>(
                memberNamed<FBitset<128>>(memberNamed<FMidiInputMode>(s.state, "mMidiInputMode"), "mEndpoints"))
                .value(),
            Bytes(16, 0));
  EXPECT_FALSE(s.state.isFullVelocityOn());
  EXPECT_FALSE(s.state.arpeggiator().isEnabled());
  EXPECT_EQ(s.state.arpeggiator().rate(), ArpeggiatorRate::kSixteenth);
  EXPECT_EQ(s.state.arpeggiator().style(), ArpeggiatorStyle::kChordRepeat);
  EXPECT_EQ(wordBytes(s.state), Bytes(16, 0));
  EXPECT_TRUE(s.state.areClipNotesAlwaysPlayed().none());
  EXPECT_EQ(s.state.activeNotes(), ActiveNotes());
  EXPECT_EQ(validationError(s.state), "");
  EXPECT_EQ(validationError(memberNamed<FMidiInputMode>(s.state, "mMidiInputMode")), "");
}

TEST(MidiTrackStateTest, TheInputModeReadsBackAsSet)
{
  std::bitset<128> someEndpoints;
  someEndpoints.set(0).set(3).set(127);
  const MidiInputMode modes[] = {FixedMidiInputMode{someEndpoints}, AutoMidiInputMode{},
                                 FixedMidiInputMode{std::bitset<128>().set(64)}, FixedMidiInputMode{},
                                 AutoMidiInputMode{}};
  NewState s;
  for (const MidiInputMode& mode : modes)
  {
    SCOPED_TRACE(mode.index());
    s.state.setMidiInputMode(mode);
    EXPECT_EQ(s.state.midiInputMode(), mode);
    s.song.document.commit();
    EXPECT_EQ(s.state.midiInputMode(), mode);
  }
}

TEST(MidiTrackStateTest, OnlyTheInputModeAndTheOutputEndpointAreUndoable)
{
  NewState s;
  s.song.document.commit();
  struct Case
  {
    const char* name;
    std::function<void(FMidiTrackState&)> change;
    bool isUndoable;
  };
  const Case cases[] = {
      {"octave", [](FMidiTrackState& state) { state.setUiOctaveIndex(7); }, false},
      {"full velocity", [](FMidiTrackState& state) { state.setIsFullVelocityOn(true); }, false},
      {"clip notes", [](FMidiTrackState& state) { state.setAreClipNotesAlwaysPlayed(60, true); }, false},
      {"arpeggiator", [](FMidiTrackState& state) { state.arpeggiator().setIsEnabled(true); }, false},
      {"input mode", [](FMidiTrackState& state) { state.setMidiInputMode(FixedMidiInputMode{}); }, true},
      {"output endpoint", [](FMidiTrackState& state) { state.setMidiOutputEndpoint(3); }, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    c.change(s.state);
    const flip::Transaction tx = s.song.document.commit();
    EXPECT_EQ(tx.has_opcode_in_undo(), c.isUndoable);
  }
}

TEST(MidiTrackStateTest, APlayedNoteIsNoteVelocityAndDuration)
{
  ReadState s;
  s.state.playNote(60, 100.0f, 0.5);
  EXPECT_EQ(flip_model_test::sentPayloads(s.state.playNoteMessage()),
            (std::vector<Bytes>{{0x00, 0x00, 0x00, 0x3C, 0x42, 0xC8, 0x00, 0x00, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}}));
}

TEST(MidiTrackStateTest, SentMidiCarriesMessageTimeAndFlag)
{
  ReadState s;
  s.state.sendMidi(midi::NoteOn{60, 100.0f, 5}, 1000u, true);
  s.state.sendMidi(midi::RealtimeStop{}, std::nullopt, false);
  const Bytes noteOn = concat({Bytes(8, 0), {0x00, 0x00, 0x00, 0x3C}, {0x42, 0xC8, 0x00, 0x00}, {0, 0, 0, 0, 0, 0, 0, 5},
                               {0x01}, {0, 0, 0, 0, 0, 0, 0x03, 0xE8}, {0x01}});
  ASSERT_EQ(noteOn.size(), 34u);
  EXPECT_EQ(flip_model_test::sentPayloads(s.state.sentMidiMessage()), (std::vector<Bytes>{noteOn, {0, 0, 0, 0, 0, 0, 0, 7, 0x00, 0x00}}));
}

TEST(MidiTrackStateTest, EveryMessageKindReadsBackWithAndWithoutATime)
{
  const Sent messages[] = {midi::NoteOn{60, 100.0f, 5},
                           midi::NoteOff{60, 0.0f, 5},
                           midi::ControlChange{-2, -8192.0f},
                           midi::PerNoteControlChange{74, 127.0f, 9},
                           midi::CommonSongPosition{16},
                           midi::RealtimeStart{},
                           midi::RealtimeContinue{},
                           midi::RealtimeStop{},
                           midi::RealtimeClock{},
                           midi::RealtimeReset{}};
  ReadState s;
  std::vector<std::tuple<Sent, std::optional<std::uint64_t>, bool>> expected;
  for (const Sent& message : messages)
    for (const std::optional<std::uint64_t> time : {std::optional<std::uint64_t>(), std::optional<std::uint64_t>(77)})
    {
      s.state.sendMidi(message, time, time.has_value());
      expected.emplace_back(message, time, time.has_value());
    }
  std::vector<std::tuple<Sent, std::optional<std::uint64_t>, bool>> read;
  s.state.sentMidiMessage().get([&](bool, const Sent& message, const std::optional<std::uint64_t>& time, bool flag)
                                { read.emplace_back(message, time, flag); });
  EXPECT_EQ(read, expected);
}

TEST(MidiTrackStateTest, TheSendersRulesAreThereForReadersOfPeerPayloads)
{
  struct Case
  {
    Sent message;
    const char* broken;
  };
  const Case cases[] = {
      {midi::NoteOff{60, 0.0f, 1}, nullptr},
      {midi::NoteOn{60, 0.0f, 1}, "FMidiNote::validVelocity(msg.velocity)"},
      {midi::NoteOn{128, 64.0f, 1}, "FMidiNote::validNoteNumber(msg.noteNumber)"},
      {midi::NoteOn{60, 64.0f, midi::kInvalidNoteId}, "isValidNoteId(msg.noteId)"},
      {midi::NoteOff{60, std::numeric_limits<float>::quiet_NaN(), 1}, "FMidiNote::validOffVelocity(msg.velocity)"},
      {midi::ControlChange{-2, -8192.0f}, nullptr},
      {midi::ControlChange{-2, 8191.0f}, nullptr},
      {midi::ControlChange{-2, 8192.0f}, "isValidCCValueRange(msg.controllerNumber, msg.value)"},
      {midi::ControlChange{128, 0.0f}, "isValidCCNumber(msg.controllerNumber)"},
      {midi::ControlChange{7, 127.5f}, "isValidCCValueRange(msg.controllerNumber, msg.value)"},
      {midi::PerNoteControlChange{1, 64.0f, midi::kInvalidNoteId}, "isValidNoteId(msg.noteId)"},
      {midi::CommonSongPosition{-5}, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.message.index());
    const char* broken = FMidiTrackState::brokenSentMidiRule(c.message);
    EXPECT_EQ(broken == nullptr ? std::string("none") : std::string(broken),
              c.broken == nullptr ? std::string("none") : std::string(c.broken));
  }
  EXPECT_STREQ(FMidiTrackState::brokenPlayNoteRule(60, 0.5f), "FMidiNote::validVelocity(velocity)");
  EXPECT_EQ(FMidiTrackState::brokenPlayNoteRule(127, 127.0f), nullptr);
}

TEST(MidiTrackStateDeathTest, BrokenNotesAndMessagesStopAndSendNothing)
{
  ReadState s;
  VANTREL_EXPECT_ASSERTION_DEATH(s.state.sendMidi(midi::NoteOn{60, 0.0f, 1}, std::nullopt, false),
                                 "FMidiNote::validVelocity\\(msg.velocity\\)");
  VANTREL_EXPECT_ASSERTION_DEATH(s.state.sendMidi(midi::ControlChange{-2, 8192.0f}, std::nullopt, false),
                                 "isValidCCValueRange");
  VANTREL_EXPECT_ASSERTION_DEATH(s.state.sendMidi(midi::ControlChange{128, 0.0f}, std::nullopt, false),
                                 "isValidCCNumber");
  VANTREL_EXPECT_ASSERTION_DEATH(s.state.playNote(200, 64.0f, 1.0), "FMidiNote::validNoteNumber\\(noteNumber\\)");
}

TEST(MidiTrackStateTest, ClipNoteFlagsAreTwoWordsHighHalfFirst)
{
  ReadState s;
  EXPECT_TRUE(s.state.areClipNotesAlwaysPlayed().none());
  s.state.setAreClipNotesAlwaysPlayed(60, true);
  EXPECT_EQ(wordBytes(s.state), concat({Bytes(8, 0), {0x10, 0, 0, 0, 0, 0, 0, 0}}));
  s.state.setAreClipNotesAlwaysPlayed(60, false);
  s.state.setAreClipNotesAlwaysPlayed(64, true);
  EXPECT_EQ(wordBytes(s.state), concat({{0, 0, 0, 0, 0, 0, 0, 1}, Bytes(8, 0)}));
  s.state.setAreClipNotesAlwaysPlayed(3, false);
  EXPECT_EQ(wordBytes(s.state), concat({{0, 0, 0, 0, 0, 0, 0, 1}, Bytes(8, 0)}));
  s.state.setAreClipNotesAlwaysPlayed(127, true);
  s.state.setAreClipNotesAlwaysPlayed(0, true);
  const auto flags = s.state.areClipNotesAlwaysPlayed();
  EXPECT_EQ(flags.count(), 3u);
  EXPECT_TRUE(flags.test(0) && flags.test(64) && flags.test(127));
}

TEST(MidiTrackStateTest, WordsOfAnotherCountReadAsNoFlagAndAreRefused)
{
  for (const Bytes& stored : {Bytes(24, 0xFF), Bytes(12, 0xFF)})
  {
    SCOPED_TRACE(stored.size());
    ReadState s;
    s.state.setUiOctaveIndex(5);
    static_cast<flip::Blob&>(memberNamed<flip::Vector<std::uint64_t>>(s.state, "mAreClipNotesAlwaysPlayedData")) =
        stored;
    EXPECT_TRUE(s.state.areClipNotesAlwaysPlayed().none());
    EXPECT_EQ(validationError(s.state), "hasReadableWords(mAreClipNotesAlwaysPlayedData)");
    s.state.setAreClipNotesAlwaysPlayed(1, true);
    EXPECT_EQ(wordBytes(s.state), concat({Bytes(8, 0), {0, 0, 0, 0, 0, 0, 0, 2}}));
    EXPECT_EQ(validationError(s.state), "");
  }
}

TEST(MidiTrackStateTest, ABadNoteLetThroughByAHookStoresNothing)
{
  ReadState s;
  s.state.setAreClipNotesAlwaysPlayed(5, true);
  RecordingRequireHook hook;
  try
  {
    s.state.setAreClipNotesAlwaysPlayed(128, true);
    FAIL() << "no error";
  }
  catch (const std::out_of_range& e)
  {
    EXPECT_STREQ(e.what(), "bitset set argument out of range");
  }
  EXPECT_EQ(hook.failures, (std::vector<std::string>{"FMidiNote::validNoteNumber(noteNumber)", "invalid note number 128"}));
  EXPECT_EQ(s.state.areClipNotesAlwaysPlayed().count(), 1u);
}

TEST(MidiTrackStateTest, OctaveAndEndpointRequirements)
{
  ReadState s;
  s.state.setUiOctaveIndex(10);
  EXPECT_EQ(s.state.uiOctaveIndex(), 10);
  s.state.setMidiOutputEndpoint(127);
  EXPECT_EQ(s.state.midiOutputEndpoint(), 127);
  s.state.setMidiOutputEndpoint(std::nullopt);
  EXPECT_EQ(s.state.midiOutputEndpoint(), std::nullopt);
  EXPECT_EQ(memberNamed<flip::Int>(s.state, "mMidiOutputEndpoint"), -1);

  struct Case
  {
    std::function<void(FMidiTrackState&)> change;
    const char* requirement;
  };
  const Case cases[] = {
      {[](FMidiTrackState& state) { state.setUiOctaveIndex(11); }, "index <= 10"},
      {[](FMidiTrackState& state) { state.setUiOctaveIndex(-1); }, "index >= 0"},
      {[](FMidiTrackState& state) { state.setMidiOutputEndpoint(128); },
       "(!(oEndpoint) || (midi::isValidUserEndpoint(*oEndpoint)))"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.requirement);
    RecordingRequireHook hook;
    c.change(s.state);
    EXPECT_EQ(hook.failures, std::vector<std::string>{c.requirement});
  }
  // The hook let the values through: validation reports them.
  EXPECT_EQ(s.state.uiOctaveIndex(), -1);
  EXPECT_EQ(s.state.midiOutputEndpoint(), 128);
  VANTREL_EXPECT_ASSERTION_DEATH(s.state.setUiOctaveIndex(11), "Model requirement violation: index <= 10");
}

TEST(MidiTrackStateTest, ValidationReportsTheFirstBrokenRule)
{
  struct Case
  {
    int octave;
    int endpoint;
    const char* error;
  };
  const Case cases[] = {
      {5, -1, ""},
      {5, 127, ""},
      {-1, -2, "mUiOctaveIndex >= 0"},
      {11, 5, "mUiOctaveIndex <= 10"},
      {5, -2, "mMidiOutputEndpoint >= kNoMidiEndpoint"},
      {5, 128, "mMidiOutputEndpoint <= midi::kMaxUserEndpoint"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.error);
    ReadState s;
    s.state.setAreClipNotesAlwaysPlayed(0, false);
    memberNamed<flip::Int>(s.state, "mUiOctaveIndex") = c.octave;
    memberNamed<flip::Int>(s.state, "mMidiOutputEndpoint") = c.endpoint;
    EXPECT_EQ(validationError(s.state), c.error);
  }
}

TEST(MidiTrackEngineStreamTest, StartsEmptyAndPassesInputMessagesInOrder)
{
  FMidiTrackEngineStream stream;
  EXPECT_EQ(time::quanta(stream.eventTime()), 0);
  EXPECT_EQ(stream.playingSessionClipIndex(), std::nullopt);
  EXPECT_EQ(stream.songTimeInfo(), std::nullopt);
  EXPECT_EQ(stream.clipTimeInfo(), std::nullopt);

  std::vector<FMidiTrackEngineStream::InputMessage> seen;
  const auto connection =
      stream.inputMessagesRef().connect([&](const FMidiTrackEngineStream::InputMessage& m) { seen.push_back(m); });
  stream.inputMessagesRef().emit(midi::NoteOn{60, 100.0f, 5});
  stream.inputMessagesRef().emit(midi::RealtimeStop{});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], FMidiTrackEngineStream::InputMessage(midi::NoteOn{60, 100.0f, 5}));

  std::ostringstream held;
  held << seen[0];
  std::ostringstream own;
  own << midi::NoteOn{60, 100.0f, 5};
  EXPECT_EQ(held.str(), own.str());
}

} // namespace
} // namespace vantrel::flip_model
