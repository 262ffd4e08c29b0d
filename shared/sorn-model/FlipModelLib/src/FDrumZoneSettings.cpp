#include "vantrel/flip_model/FDrumZoneSettings.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

FDrumZoneSettings::FDrumZoneSettings()
{
  mReceivingNote = 36;
  mSendingNote = 60;
  mChokeGroup = kNoChokeGroup;
}

FDrumZoneSettings::FDrumZoneSettings(flip::Default&) {}

// With a hook that lets a failed requirement go on, the value is still
// stored, for validation to report.
void FDrumZoneSettings::setReceivingNote(int note)
{
  VANTREL_MODEL_REQUIRE(note >= 0);
  VANTREL_MODEL_REQUIRE(note <= kReceiveAllIncomingNotes);
  mReceivingNote = note;
}

void FDrumZoneSettings::setSendingNote(int note)
{
  VANTREL_MODEL_REQUIRE(note >= 0);
  VANTREL_MODEL_REQUIRE(note <= 127);
  mSendingNote = note;
}

void FDrumZoneSettings::setChokeGroup(int group)
{
  VANTREL_MODEL_REQUIRE(group >= kNoChokeGroup);
  VANTREL_MODEL_REQUIRE(group <= kMaxChokeGroup);
  mChokeGroup = group;
}

// The same ranges as the setters, on the stored 64-bit values: a peer or a
// binary document could otherwise hand the engine any number.
void FDrumZoneSettings::validate() const
{
  VANTREL_VALIDATE(mReceivingNote >= 0 && mReceivingNote <= kReceiveAllIncomingNotes);
  VANTREL_VALIDATE(mSendingNote >= 0 && mSendingNote <= 127);
  VANTREL_VALIDATE(mChokeGroup >= kNoChokeGroup && mChokeGroup <= kMaxChokeGroup);
}

void FDrumZoneSettings::declare()
{
  flip::Class<FDrumZoneSettings>::declare()
      .name("sorn.DrumZoneSettings")
      .inherit<FComponent>()
      .member<flip::Int, &FDrumZoneSettings::mReceivingNote>("mReceivingNote")
      .member<flip::Int, &FDrumZoneSettings::mSendingNote>("mSendingNote")
      .member<flip::Int, &FDrumZoneSettings::mChokeGroup>("mChokeGroup")
      .member<FMessage<bool>, &FDrumZoneSettings::mTriggerMessage>("mTriggerMessage");
}

} // namespace vantrel::flip_model
