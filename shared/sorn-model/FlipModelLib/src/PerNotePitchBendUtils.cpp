#include "vantrel/flip_model/PerNotePitchBendUtils.h"

#include "vantrel/flip_model/FBreakpointFunctions.h"
#include "vantrel/flip_model/ModelAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel::flip_model
{

namespace
{
constexpr float kNegativeFactor = 8192.0f / 48.0f;
constexpr float kPositiveFactor = 8191.0f / 48.0f;
} // namespace

float semitonesToPerNotePitchBendValue(int semitones)
{
  VANTREL_MODEL_ASSERT(semitones >= kMinPitchBendSemitones && semitones <= kMaxPitchBendSemitones);
  const float factor = semitones < 0 ? kNegativeFactor : kPositiveFactor;
  return std::clamp(static_cast<float>(semitones) * factor, -8192.0f, 8191.0f);
}

int perNotePitchBendValueToSemitones(float value)
{
  const float factor = value >= 0.0f ? kPositiveFactor : kNegativeFactor;
  // lround: halves away from zero, and no undefined conversion for values out of range.
  return static_cast<int>(std::lround(value / factor));
}

int pitchBendSemitonesForNote(const FMidiNote& note)
{
  const auto& automations = note.perNoteAutomations();
  const auto it = automations.find(FMidiNote::kPerNotePitchBendKey);
  if (it == automations.end())
    return 0;
  const double value = detail::getValueAt(PerNoteAutomationInfo(), it->second, time::Beats(0.0), Direction::kRight);
  return perNotePitchBendValueToSemitones(static_cast<float>(value));
}

void transposePitchBend(FMidiNote& note, int semitones)
{
  if (semitones == 0)
    return;
  const std::int64_t bend = std::int64_t(pitchBendSemitonesForNote(note)) + semitones;
  const int clamped = static_cast<int>(std::clamp<std::int64_t>(bend, kMinPitchBendSemitones, kMaxPitchBendSemitones));
  note.addOrReplacePerNoteAutomation(FMidiNote::kPerNotePitchBendKey,
                                     {FBreakpoint(time::Beats(0.0), semitonesToPerNotePitchBendValue(clamped))});
}

} // namespace vantrel::flip_model
