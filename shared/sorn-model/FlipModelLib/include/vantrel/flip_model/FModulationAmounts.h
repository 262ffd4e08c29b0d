#pragma once

// One row of the wavetable modulation matrix: the amount of each user
// modulation source on one target. Amount i belongs to the source
// `devices::wavetable::ModulationSource(i)`.

#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/devices/wavetable/ModulationSource.h"

#include <array>

namespace vantrel::flip_model
{

class FModulationAmounts : public flip::Object
{
public:
  using Values = std::array<double, devices::wavetable::kNumUserModulationSources>;

  static void declare();

  // Every amount 0.
  FModulationAmounts();
  FModulationAmounts(const FModulationAmounts& other);

  Values values() const;
  void setValues(const Values& values);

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

  static const std::array<flip::Float FModulationAmounts::*, devices::wavetable::kNumUserModulationSources> kMembers;
};

} // namespace vantrel::flip_model
