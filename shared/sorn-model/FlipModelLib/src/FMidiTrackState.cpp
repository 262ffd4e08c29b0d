#include "vantrel/flip_model/FMidiTrackState.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FMidiTrackState::FMidiTrackState(flip::Default& tag) : mArpeggiator(tag), mMidiInputMode(tag) {}

void FMidiTrackState::declare()
{
  flip::Class<FMidiTrackState>::declare()
      .name("sorn.MidiTrackState")
      .inherit<FComponent>()
      .member<FMessage<int, float, double>, &FMidiTrackState::mPlayNoteMessage>("mPlayNoteMessage")
      .member<FMessage<SentMidiMessage, std::optional<std::uint64_t>, bool>, &FMidiTrackState::mSentMidiMessage>(
          "mSentMidiMessage")
      .member<flip::Bool, &FMidiTrackState::mIsFullVelocityOn>("mIsFullVelocityOn")
      .member<FArpeggiator, &FMidiTrackState::mArpeggiator>("mArpeggiator")
      .member<flip::Vector<std::uint64_t>, &FMidiTrackState::mAreClipNotesAlwaysPlayedData>(
          "mAreClipNotesAlwaysPlayedData")
      .member<flip::Int, &FMidiTrackState::mUiOctaveIndex>("mUiOctaveIndex")
      .member<FMidiInputMode, &FMidiTrackState::mMidiInputMode>("mMidiInputMode")
      .member<flip::Int, &FMidiTrackState::mMidiOutputEndpoint>("mMidiOutputEndpoint");
}

} // namespace vantrel::flip_model
