#pragma once

// Note routing of one drum rack chain (a drum pad): the note it answers, the
// note it passes on to its devices and its choke group, plus a trigger message
// to the engine and a note-on flag outside the document. The engine's drum
// layers, the song files and the bridge read the three numbers. Setters check
// their ranges as model requirements; validation refuses values out of range
// that came from a peer or a stored document.

#include "flip/Class.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FDrumZoneSettings : public FComponent, public IValidatable
{
public:
  // The receiving note with which the chain answers every incoming note.
  static constexpr int kReceiveAllIncomingNotes = 128;
  static constexpr int kNoChokeGroup = 0;
  static constexpr int kMaxChokeGroup = 16;

  static void declare();

  // Receiving note 36, sending note 60, no choke group.
  FDrumZoneSettings();
  // Every number 0, for a document read to fill in.
  explicit FDrumZoneSettings(flip::Default& tag);

  int receivingNote() const { return static_cast<int>(mReceivingNote.value()); }
  int sendingNote() const { return static_cast<int>(mSendingNote.value()); }
  int chokeGroup() const { return static_cast<int>(mChokeGroup.value()); }

  // Model requirement: 0 to 127, or kReceiveAllIncomingNotes.
  void setReceivingNote(int note);
  // Model requirement: 0 to 127.
  void setSendingNote(int note);
  // Model requirement: kNoChokeGroup to kMaxChokeGroup.
  void setChokeGroup(int group);

  flip::Int& receivingNoteRef() { return mReceivingNote; }
  const flip::Int& receivingNoteRef() const { return mReceivingNote; }
  flip::Int& sendingNoteRef() { return mSendingNote; }
  const flip::Int& sendingNoteRef() const { return mSendingNote; }
  flip::Int& chokeGroupRef() { return mChokeGroup; }
  const flip::Int& chokeGroupRef() const { return mChokeGroup; }

  // Sends `value` to the engine in the open transaction; never stored or undone.
  void trigger(bool value) { mTriggerMessage.send(value); }
  const FMessage<bool>& triggerMessage() const { return mTriggerMessage; }

  bool noteOn() const { return mNoteOn.value(); }
  EngineProperty<bool>& noteOnRef() { return mNoteOn; }

  void validate() const override;

private:
  flip::Int mReceivingNote;
  flip::Int mSendingNote;
  flip::Int mChokeGroup;
  FMessage<bool> mTriggerMessage;
  EngineProperty<bool> mNoteOn;
};

} // namespace vantrel::flip_model
