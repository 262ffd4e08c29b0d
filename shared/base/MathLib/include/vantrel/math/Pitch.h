#pragma once

// Names and properties of MIDI note numbers. Octaves are numbered so that note 0
// lies in octave -2 and note 60 (middle C) in octave 3; pitch classes are named
// with sharps only.

#include <string>

namespace vantrel::math
{

// n % 12, negative for negative n.
int pitchClass(int noteNumber);
// n / 12 - 2, with truncating division.
int octave(int noteNumber);
// True for the pitch classes 1, 3, 6, 8 and 10; false for negative notes.
bool isBlack(int noteNumber);
// "C", "C#", ..., "B" for n % 12; n must not be negative.
std::string pitchClassName(int noteNumber);
// The pitch-class name followed by the octave: 60 gives "C3", 0 gives "C-2".
std::string keyName(int noteNumber);
// True for every multiple of 12, negative ones too.
bool isRootKey(int noteNumber);

} // namespace vantrel::math
