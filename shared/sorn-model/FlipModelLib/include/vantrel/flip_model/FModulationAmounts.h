#pragma once

// One row of the wavetable modulation matrix: the amount of each source.

#include "flip/Float.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FModulationAmounts : public flip::Object
{
public:
  static void declare();

  FModulationAmounts();
  FModulationAmounts(const FModulationAmounts& other);

private:
  flip::Float mAmpEnvelope;
  flip::Float mEnvelope2;
  flip::Float mEnvelope3;
  flip::Float mLfoA;
  flip::Float mLfoB;
  flip::Float mMidiVelocity;
  flip::Float mMidiNote;
  flip::Float mMidiPitchBend;
  flip::Float mMidiChannelPressure;
  flip::Float mMidiModWheel;
  flip::Float mRandomOnNoteOn;
  flip::Float mMidiPerNotePitchBend;
  flip::Float mMidiPerNoteCC74;
};

} // namespace vantrel::flip_model
