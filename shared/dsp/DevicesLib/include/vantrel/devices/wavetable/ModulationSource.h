#pragma once

// The wavetable synthesizer's user modulation sources. The numbers index the
// amounts of a modulation-matrix row in the song document, so they are stored
// in songs: never renumber them.

#include <cstddef>
#include <cstdint>
#include <ostream>

namespace vantrel::devices::wavetable
{

enum class ModulationSource : std::int32_t
{
  AmpEnvelope = 0,
  Envelope2 = 1,
  Envelope3 = 2,
  LfoA = 3,
  LfoB = 4,
  MidiVelocity = 5,
  // The note number (key tracking).
  MidiNote = 6,
  MidiPitchBend = 7,
  MidiChannelPressure = 8,
  MidiModWheel = 9,
  // A random value drawn at each note-on.
  RandomOnNoteOn = 10,
  MidiPerNotePitchBend = 11,
  // Per-note controller 74.
  MidiPerNoteCC74 = 12,
};

inline constexpr std::size_t kNumUserModulationSources = 13;

inline std::ostream& operator<<(std::ostream& os, ModulationSource source)
{
  static constexpr const char* kNames[kNumUserModulationSources] = {
      "AmpEnvelope",    "Envelope2",      "Envelope3",
      "LfoA",           "LfoB",           "MidiVelocity",
      "MidiNote",       "MidiPitchBend",  "MidiChannelPressure",
      "MidiModWheel",   "RandomOnNoteOn", "MidiPerNotePitchBend",
      "MidiPerNoteCC74"};
  const auto index = static_cast<std::int32_t>(source);
  if (index >= 0 && static_cast<std::size_t>(index) < kNumUserModulationSources)
    return os << kNames[index];
  return os << "ModulationSource(" << index << ")";
}

} // namespace vantrel::devices::wavetable
