#pragma once

// A controller value addressed to one sounding note.

#include <cstdint>
#include <ostream>

namespace vantrel::midi
{

struct PerNoteControlChange
{
  int controllerNumber = 0;
  float value = 0.0f;
  std::int64_t noteId = -1; // -1: addressed to no note

  friend bool operator==(const PerNoteControlChange&, const PerNoteControlChange&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const PerNoteControlChange& change)
{
  os << "Per Note Control Change ["
     << "Controller: " << change.controllerNumber << ", Value: " << change.value << ", ID: ";
  if (change.noteId == -1)
    os << "invalid";
  else
    os << change.noteId;
  return os << "]";
}

} // namespace vantrel::midi
