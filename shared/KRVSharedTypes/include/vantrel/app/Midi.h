#pragma once

// MIDI constants, note identities and the MIDI messages the app side passes to
// the engine bridge. Plain values.

#include "KRVSharedTypesExport.h"

#include <QHashFunctions>
#include <QtGlobal>
#include <variant>

namespace vantrel::app
{

// The integers from lowerBound up to but not including upperBound.
struct HalfOpenRange
{
  int lowerBound = 0;
  int upperBound = 0;

  constexpr bool contains(int value) const { return value >= lowerBound && value < upperBound; }
  constexpr int count() const { return upperBound - lowerBound; }
  friend constexpr bool operator==(const HalfOpenRange&, const HalfOpenRange&) = default;
};

struct Midi
{
  Midi() = delete;

  static constexpr double defaultVelocity = 100;
  static constexpr HalfOpenRange noteNumbers{0, 128};
  // Starts at -2: pitch bend and channel pressure count as controllers with pseudo-numbers.
  static constexpr HalfOpenRange controllerNumbers{-2, 128};
  static constexpr int pitchBend = -2;
  static constexpr int channelPressure = -1;
  static constexpr int allSoundOff = 120;
  static constexpr int allNotesOff = 123;
};

// The identity of a playing note. The engine bridge hands out new ids; this only carries them.
struct NoteId
{
  constexpr explicit NoteId(quint64 id) : id(id) {}

  quint64 id;

  friend constexpr bool operator==(const NoteId&, const NoteId&) = default;
};

inline size_t qHash(NoteId noteId, size_t seed = 0) noexcept
{
  return ::qHash(noteId.id, seed);
}

class MidiMessage
{
public:
  struct NoteOn
  {
    int noteNumber;
    float velocity;
    NoteId noteId;
    friend bool operator==(const NoteOn&, const NoteOn&) = default;
  };

  struct NoteOff
  {
    int noteNumber;
    float velocity;
    NoteId noteId;
    friend bool operator==(const NoteOff&, const NoteOff&) = default;
  };

  struct ControlChange
  {
    int controllerNumber;
    float value;
    friend bool operator==(const ControlChange&, const ControlChange&) = default;
  };

  struct PerNoteControlChange
  {
    int controllerNumber;
    float value;
    NoteId noteId;
    friend bool operator==(const PerNoteControlChange&, const PerNoteControlChange&) = default;
  };

  struct Other
  {
    friend bool operator==(const Other&, const Other&) = default;
  };

  using Value = std::variant<NoteOn, NoteOff, ControlChange, PerNoteControlChange, Other>;

  template <typename Case>
  requires std::is_constructible_v<Value, Case> MidiMessage(Case message) : value(std::move(message)) {}

  Value value;

  friend bool operator==(const MidiMessage&, const MidiMessage&) = default;
};

// Combines the case and its payload members in order.
KRVSHAREDTYPES_EXPORT size_t qHash(const MidiMessage& message, size_t seed) noexcept;

} // namespace vantrel::app
