#include "vantrel/flip_model/FMidiTrackState.h"

#include "flip/Class.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/flip_model/FMidiNote.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/StreamOps.h"
#include "vantrel/midi/EndpointedMidiMessage.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vantrel::flip_model
{

namespace
{
constexpr std::size_t kWordBits = 64;

bool isValidNoteId(midi::NoteId noteId) { return noteId != midi::kInvalidNoteId; }

bool isValidCCNumber(int controller)
{
  return controller >= FMidiNote::kPerNotePitchBendKey && controller <= 127;
}

bool isValidCCValueRange(int controller, float value)
{
  const auto [low, high] = FMidiNote::ccValueRange(controller);
  const double v = value;
  return v >= low && v <= high;
}

bool isFinite(float value) { return std::isfinite(value); }

// The input mode is only built bare; a new state then sets it to automatic.
flip::Default inputModeTag;

// Checked on the byte count (the blob's size): bytes that are no whole number
// of words would not even decode.
bool hasReadableWords(const flip::Vector<std::uint64_t>& words)
{
  return static_cast<const flip::Blob&>(words).size() == FMidiTrackState::kNumWords * sizeof(std::uint64_t);
}
} // namespace

const char* FMidiTrackState::brokenPlayNoteRule(int noteNumber, float velocity)
{
  if (!FMidiNote::validNoteNumber(noteNumber))
    return "FMidiNote::validNoteNumber(noteNumber)";
  if (!isFinite(velocity) || !FMidiNote::validVelocity(velocity))
    return "FMidiNote::validVelocity(velocity)";
  return nullptr;
}

const char* FMidiTrackState::brokenSentMidiRule(const SentMidiMessage& message)
{
  return std::visit(
      [](const auto& msg) -> const char*
      {
        using M = std::decay_t<decltype(msg)>;
        if constexpr (std::is_same_v<M, midi::NoteOn>)
        {
          if (!FMidiNote::validNoteNumber(msg.noteNumber))
            return "FMidiNote::validNoteNumber(msg.noteNumber)";
          if (!isFinite(msg.velocity) || !FMidiNote::validVelocity(msg.velocity))
            return "FMidiNote::validVelocity(msg.velocity)";
          if (!isValidNoteId(msg.noteId))
            return "isValidNoteId(msg.noteId)";
        }
        else if constexpr (std::is_same_v<M, midi::NoteOff>)
        {
          if (!FMidiNote::validNoteNumber(msg.noteNumber))
            return "FMidiNote::validNoteNumber(msg.noteNumber)";
          if (!isFinite(msg.velocity) || !FMidiNote::validOffVelocity(msg.velocity))
            return "FMidiNote::validOffVelocity(msg.velocity)";
          if (!isValidNoteId(msg.noteId))
            return "isValidNoteId(msg.noteId)";
        }
        else if constexpr (std::is_same_v<M, midi::ControlChange> || std::is_same_v<M, midi::PerNoteControlChange>)
        {
          if (!isValidCCNumber(msg.controller))
            return "isValidCCNumber(msg.controllerNumber)";
          if (!isValidCCValueRange(msg.controller, msg.value))
            return "isValidCCValueRange(msg.controllerNumber, msg.value)";
          if constexpr (std::is_same_v<M, midi::PerNoteControlChange>)
            if (!isValidNoteId(msg.noteId))
              return "isValidNoteId(msg.noteId)";
        }
        return nullptr;
      },
      message);
}

FMidiTrackState::FMidiTrackState() : mMidiInputMode(inputModeTag)
{
  mAreClipNotesAlwaysPlayedData = std::vector<std::uint64_t>(kNumWords, 0);
  mUiOctaveIndex = 5;
  mMidiInputMode.set(AutoMidiInputMode{});
  mMidiOutputEndpoint = kNoMidiEndpoint;
  disableUndo();
}

FMidiTrackState::FMidiTrackState(flip::Default& tag) : mArpeggiator(tag), mMidiInputMode(tag) { disableUndo(); }

void FMidiTrackState::disableUndo()
{
  mIsFullVelocityOn.disable_in_undo();
  mArpeggiator.disable_in_undo();
  mAreClipNotesAlwaysPlayedData.disable_in_undo();
  mUiOctaveIndex.disable_in_undo();
}

void FMidiTrackState::playNote(int noteNumber, float velocity, double durationInSeconds)
{
  const char* broken = brokenPlayNoteRule(noteNumber, velocity);
  VANTREL_MODEL_ASSERT_TEXT(broken == nullptr, broken);
  mPlayNoteMessage.send(noteNumber, velocity, durationInSeconds);
}

void FMidiTrackState::sendMidi(const SentMidiMessage& message, std::optional<std::uint64_t> speakerTimeInNanoseconds,
                               bool ensureLaterBeatTime)
{
  const char* broken = brokenSentMidiRule(message);
  VANTREL_MODEL_ASSERT_TEXT(broken == nullptr, broken);
  mSentMidiMessage.send(message, speakerTimeInNanoseconds, ensureLaterBeatTime);
}

std::bitset<128> FMidiTrackState::areClipNotesAlwaysPlayed() const
{
  std::bitset<128> flags;
  if (!hasReadableWords(mAreClipNotesAlwaysPlayedData))
    return flags;
  const std::vector<std::uint64_t>& words = mAreClipNotesAlwaysPlayedData.value();
  for (std::size_t bit = 0; bit < kWordBits; ++bit)
  {
    flags[bit] = ((words[1] >> bit) & 1u) != 0;
    flags[bit + kWordBits] = ((words[0] >> bit) & 1u) != 0;
  }
  return flags;
}

void FMidiTrackState::setAreClipNotesAlwaysPlayed(int noteNumber, bool isAlwaysPlayed)
{
  if (!FMidiNote::validNoteNumber(noteNumber)) [[unlikely]]
  {
    static constexpr const char* kExpression = "FMidiNote::validNoteNumber(noteNumber)";
    const std::string details = "invalid note number " + std::to_string(noteNumber);
    if (!detail::callModelRequireFailedFuncIfSet(kExpression, details, __FILE__, __LINE__))
      debugging::detail::failAssertion(detail::formatModelRequireFailureMessage(kExpression, details), __FILE__,
                                       __LINE__);
  }
  std::bitset<128> flags = areClipNotesAlwaysPlayed();
  if (noteNumber < 0 || noteNumber >= 128)
    throw std::out_of_range("bitset set argument out of range");
  flags.set(static_cast<std::size_t>(noteNumber), isAlwaysPlayed);
  std::vector<std::uint64_t> words(kNumWords, 0);
  for (std::size_t bit = 0; bit < kWordBits; ++bit)
  {
    words[1] |= static_cast<std::uint64_t>(flags[bit]) << bit;
    words[0] |= static_cast<std::uint64_t>(flags[bit + kWordBits]) << bit;
  }
  mAreClipNotesAlwaysPlayedData = words;
}

void FMidiTrackState::setUiOctaveIndex(int index)
{
  VANTREL_MODEL_REQUIRE(index >= 0);
  VANTREL_MODEL_REQUIRE(index <= 10);
  mUiOctaveIndex = index;
}

std::optional<int> FMidiTrackState::midiOutputEndpoint() const
{
  if (mMidiOutputEndpoint == kNoMidiEndpoint)
    return std::nullopt;
  return static_cast<int>(mMidiOutputEndpoint);
}

void FMidiTrackState::setMidiOutputEndpoint(std::optional<int> oEndpoint)
{
  VANTREL_MODEL_REQUIRE((!(oEndpoint) || (midi::isValidUserEndpoint(*oEndpoint))));
  mMidiOutputEndpoint = oEndpoint.value_or(kNoMidiEndpoint);
}

void FMidiTrackState::validate() const
{
  VANTREL_VALIDATE(mUiOctaveIndex >= 0);
  VANTREL_VALIDATE(mUiOctaveIndex <= 10);
  VANTREL_VALIDATE(mMidiOutputEndpoint >= kNoMidiEndpoint);
  VANTREL_VALIDATE(mMidiOutputEndpoint <= midi::kMaxUserEndpoint);
  VANTREL_VALIDATE(hasReadableWords(mAreClipNotesAlwaysPlayedData));
}

void FMidiTrackState::declare()
{
  flip::Class<FMidiTrackState>::declare()
      .name("sorn.MidiTrackState")
      .inherit<FComponent>()
      .member<PlayNoteMessage, &FMidiTrackState::mPlayNoteMessage>("mPlayNoteMessage")
      .member<SentMidiMessageMember, &FMidiTrackState::mSentMidiMessage>("mSentMidiMessage")
      .member<flip::Bool, &FMidiTrackState::mIsFullVelocityOn>("mIsFullVelocityOn")
      .member<FArpeggiator, &FMidiTrackState::mArpeggiator>("mArpeggiator")
      .member<flip::Vector<std::uint64_t>, &FMidiTrackState::mAreClipNotesAlwaysPlayedData>(
          "mAreClipNotesAlwaysPlayedData")
      .member<flip::Int, &FMidiTrackState::mUiOctaveIndex>("mUiOctaveIndex")
      .member<FMidiInputMode, &FMidiTrackState::mMidiInputMode>("mMidiInputMode")
      .member<flip::Int, &FMidiTrackState::mMidiOutputEndpoint>("mMidiOutputEndpoint");
}

} // namespace vantrel::flip_model
