#pragma once

// Per-note pitch bend in semitones. A note's bend curve (key -2) holds values
// from -8192 to 8191 that span -48 to +48 semitones; the two halves of the
// range scale separately (8192/48 below zero, 8191/48 from zero on), in
// 32-bit float arithmetic.

#include "vantrel/flip_model/FMidiNote.h"

namespace vantrel::flip_model
{

inline constexpr int kMinPitchBendSemitones = -48;
inline constexpr int kMaxPitchBendSemitones = 48;

// Semitones (-48 to 48; others stop the program) as a per-note bend value.
float semitonesToPerNotePitchBendValue(int semitones);
// A per-note bend value in whole semitones, halves away from zero.
int perNotePitchBendValueToSemitones(float value);
// The note's bend where it starts (the later value of a step at 0), in
// whole semitones; 0 without a bend curve.
int pitchBendSemitonesForNote(const FMidiNote& note);
// Shifts the note's bend by `semitones`, clamped to -48..48, and flattens the
// bend curve to that one value at 0. Nothing changes for 0 semitones.
void transposePitchBend(FMidiNote& note, int semitones);

} // namespace vantrel::flip_model
