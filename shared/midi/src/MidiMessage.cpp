#include "vantrel/midi/MidiMessage.h"

namespace vantrel::midi
{
namespace
{
struct IdText
{
  NoteId id;

  friend std::ostream& operator<<(std::ostream& os, IdText t)
  {
    if (t.id == kInvalidNoteId)
      return os << "invalid";
    return os << t.id;
  }
};
} // namespace

std::ostream& operator<<(std::ostream& os, const NoteOn& m)
{
  return os << "Note On ["
            << "Note: " << m.noteNumber << ", Velocity: " << m.velocity << ", ID: " << IdText{m.noteId} << "]";
}

std::ostream& operator<<(std::ostream& os, const NoteOff& m)
{
  return os << "Note Off ["
            << "Note: " << m.noteNumber << ", Velocity: " << m.velocity << ", ID: " << IdText{m.noteId} << "]";
}

std::ostream& operator<<(std::ostream& os, const ControlChange& m)
{
  return os << "Control Change ["
            << "Controller: " << m.controller << ", Value: " << m.value << "]";
}

std::ostream& operator<<(std::ostream& os, const PerNoteControlChange& m)
{
  return os << "Per Note Control Change ["
            << "Controller: " << m.controller << ", Value: " << m.value << ", ID: " << IdText{m.noteId} << "]";
}

std::ostream& operator<<(std::ostream& os, const CommonSongPosition& m)
{
  return os << "System Common Song Position ["
            << "Position: " << m.position << "]";
}

std::ostream& operator<<(std::ostream& os, const RealtimeStart&)
{
  return os << "System Realtime Start";
}

std::ostream& operator<<(std::ostream& os, const RealtimeContinue&)
{
  return os << "System Realtime Continue";
}

std::ostream& operator<<(std::ostream& os, const RealtimeStop&)
{
  return os << "System Realtime Stop";
}

std::ostream& operator<<(std::ostream& os, const RealtimeClock&)
{
  return os << "System Realtime Clock";
}

std::ostream& operator<<(std::ostream& os, const RealtimeReset&)
{
  return os << "System Realtime Reset";
}

std::ostream& operator<<(std::ostream& os, const MidiMessage& m)
{
  std::visit([&os](const auto& record) { os << record; }, m);
  return os;
}

} // namespace vantrel::midi
