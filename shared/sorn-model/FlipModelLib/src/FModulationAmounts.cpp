#include "vantrel/flip_model/FModulationAmounts.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FModulationAmounts::FModulationAmounts()
{
  mAmpEnvelope = 0.0;
  mEnvelope2 = 0.0;
  mEnvelope3 = 0.0;
  mLfoA = 0.0;
  mLfoB = 0.0;
  mMidiVelocity = 0.0;
  mMidiNote = 0.0;
  mMidiPitchBend = 0.0;
  mMidiChannelPressure = 0.0;
  mMidiModWheel = 0.0;
  mRandomOnNoteOn = 0.0;
  mMidiPerNotePitchBend = 0.0;
  mMidiPerNoteCC74 = 0.0;
}

FModulationAmounts::FModulationAmounts(const FModulationAmounts& other)
    : flip::Object(other), mAmpEnvelope(other.mAmpEnvelope), mEnvelope2(other.mEnvelope2), mEnvelope3(other.mEnvelope3),
      mLfoA(other.mLfoA), mLfoB(other.mLfoB), mMidiVelocity(other.mMidiVelocity), mMidiNote(other.mMidiNote),
      mMidiPitchBend(other.mMidiPitchBend), mMidiChannelPressure(other.mMidiChannelPressure),
      mMidiModWheel(other.mMidiModWheel), mRandomOnNoteOn(other.mRandomOnNoteOn),
      mMidiPerNotePitchBend(other.mMidiPerNotePitchBend), mMidiPerNoteCC74(other.mMidiPerNoteCC74)
{
}

const std::array<flip::Float FModulationAmounts::*, devices::wavetable::kNumUserModulationSources>
    FModulationAmounts::kMembers = {
        &FModulationAmounts::mAmpEnvelope,
        &FModulationAmounts::mEnvelope2,
        &FModulationAmounts::mEnvelope3,
        &FModulationAmounts::mLfoA,
        &FModulationAmounts::mLfoB,
        &FModulationAmounts::mMidiVelocity,
        &FModulationAmounts::mMidiNote,
        &FModulationAmounts::mMidiPitchBend,
        &FModulationAmounts::mMidiChannelPressure,
        &FModulationAmounts::mMidiModWheel,
        &FModulationAmounts::mRandomOnNoteOn,
        &FModulationAmounts::mMidiPerNotePitchBend,
        &FModulationAmounts::mMidiPerNoteCC74,
};

FModulationAmounts::Values FModulationAmounts::values() const
{
  Values values;
  for (size_t i = 0; i < kMembers.size(); ++i)
    values[i] = (this->*kMembers[i]).value();
  return values;
}

void FModulationAmounts::setValues(const Values& values)
{
  for (size_t i = 0; i < kMembers.size(); ++i)
    this->*kMembers[i] = values[i];
}

void FModulationAmounts::declare()
{
  flip::Class<FModulationAmounts>::declare()
      .name("sorn.WavetableModulationAmounts")
      .member<flip::Float, &FModulationAmounts::mAmpEnvelope>("mAmpEnvelope")
      .member<flip::Float, &FModulationAmounts::mEnvelope2>("mEnvelope2")
      .member<flip::Float, &FModulationAmounts::mEnvelope3>("mEnvelope3")
      .member<flip::Float, &FModulationAmounts::mLfoA>("mLfoA")
      .member<flip::Float, &FModulationAmounts::mLfoB>("mLfoB")
      .member<flip::Float, &FModulationAmounts::mMidiVelocity>("mMidiVelocity")
      .member<flip::Float, &FModulationAmounts::mMidiNote>("mMidiNote")
      .member<flip::Float, &FModulationAmounts::mMidiPitchBend>("mMidiPitchBend")
      .member<flip::Float, &FModulationAmounts::mMidiChannelPressure>("mMidiChannelPressure")
      .member<flip::Float, &FModulationAmounts::mMidiModWheel>("mMidiModWheel")
      .member<flip::Float, &FModulationAmounts::mRandomOnNoteOn>("mRandomOnNoteOn")
      .member<flip::Float, &FModulationAmounts::mMidiPerNotePitchBend>("mMidiPerNotePitchBend")
      .member<flip::Float, &FModulationAmounts::mMidiPerNoteCC74>("mMidiPerNoteCC74");
}

} // namespace vantrel::flip_model
