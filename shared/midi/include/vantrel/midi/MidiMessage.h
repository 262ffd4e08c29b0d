#pragma once

// The engine's MIDI message records: plain values carried by the MIDI input hub,
// the MIDI players and the endpoint nodes. A note id of -1 means "none".

#include <cstdint>
#include <ostream>
#include <variant>

namespace vantrel::midi
{

using NoteId = std::int64_t;
inline constexpr NoteId kInvalidNoteId = -1;

struct NoteOn
{
  int noteNumber = 0;
  float velocity = 0.0f;
  NoteId noteId = kInvalidNoteId;

  friend bool operator==(const NoteOn&, const NoteOn&) = default;
};

struct NoteOff
{
  int noteNumber = 0;
  float velocity = 0.0f;
  NoteId noteId = kInvalidNoteId;

  friend bool operator==(const NoteOff&, const NoteOff&) = default;
};

struct ControlChange
{
  int controller = 0;
  float value = 0.0f;

  friend bool operator==(const ControlChange&, const ControlChange&) = default;
};

// A controller change that applies to one note only.
struct PerNoteControlChange
{
  int controller = 0;
  float value = 0.0f;
  NoteId noteId = kInvalidNoteId;

  friend bool operator==(const PerNoteControlChange&, const PerNoteControlChange&) = default;
};

struct CommonSongPosition
{
  int position = 0;

  friend bool operator==(const CommonSongPosition&, const CommonSongPosition&) = default;
};

struct RealtimeStart
{
  friend bool operator==(const RealtimeStart&, const RealtimeStart&) = default;
};
struct RealtimeContinue
{
  friend bool operator==(const RealtimeContinue&, const RealtimeContinue&) = default;
};
struct RealtimeStop
{
  friend bool operator==(const RealtimeStop&, const RealtimeStop&) = default;
};
struct RealtimeClock
{
  friend bool operator==(const RealtimeClock&, const RealtimeClock&) = default;
};
struct RealtimeReset
{
  friend bool operator==(const RealtimeReset&, const RealtimeReset&) = default;
};

using MidiMessage = std::variant<NoteOn, NoteOff, ControlChange, PerNoteControlChange, CommonSongPosition,
                                 RealtimeStart, RealtimeContinue, RealtimeStop, RealtimeClock, RealtimeReset>;

std::ostream& operator<<(std::ostream& os, const NoteOn& m);
std::ostream& operator<<(std::ostream& os, const NoteOff& m);
std::ostream& operator<<(std::ostream& os, const ControlChange& m);
std::ostream& operator<<(std::ostream& os, const PerNoteControlChange& m);
std::ostream& operator<<(std::ostream& os, const CommonSongPosition& m);
std::ostream& operator<<(std::ostream& os, const RealtimeStart& m);
std::ostream& operator<<(std::ostream& os, const RealtimeContinue& m);
std::ostream& operator<<(std::ostream& os, const RealtimeStop& m);
std::ostream& operator<<(std::ostream& os, const RealtimeClock& m);
std::ostream& operator<<(std::ostream& os, const RealtimeReset& m);
// Throws std::bad_variant_access for a message that holds no value.
std::ostream& operator<<(std::ostream& os, const MidiMessage& m);

} // namespace vantrel::midi
