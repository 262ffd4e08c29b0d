#include "vantrel/math/Pitch.h"

#include "vantrel/debugging/Assert.h"

#include <array>

namespace vantrel::math
{
namespace
{
const std::array<std::string, 12>& pitchClassNames()
{
  static const std::array<std::string, 12> names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return names;
}
} // namespace

int pitchClass(int noteNumber)
{
  return noteNumber % 12;
}

int octave(int noteNumber)
{
  return noteNumber / 12 - 2;
}

bool isBlack(int noteNumber)
{
  switch (pitchClass(noteNumber))
  {
  case 1:
  case 3:
  case 6:
  case 8:
  case 10:
    return true;
  default:
    return false;
  }
}

std::string pitchClassName(int noteNumber)
{
  VANTREL_ASSERT(noteNumber >= 0);
  return pitchClassNames()[static_cast<size_t>(pitchClass(noteNumber))];
}

std::string keyName(int noteNumber)
{
  return pitchClassName(noteNumber) + std::to_string(octave(noteNumber));
}

bool isRootKey(int noteNumber)
{
  return pitchClass(noteNumber) == 0;
}

} // namespace vantrel::math
