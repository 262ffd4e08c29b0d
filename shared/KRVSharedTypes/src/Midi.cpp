#include "vantrel/app/Midi.h"

namespace vantrel::app
{

size_t qHash(const MidiMessage& message, size_t seed) noexcept
{
  return std::visit(
      [&](const auto& m) -> size_t
      {
        using Case = std::decay_t<decltype(m)>;
        const size_t index = message.value.index();
        if constexpr (std::is_same_v<Case, MidiMessage::NoteOn> || std::is_same_v<Case, MidiMessage::NoteOff>)
          return qHashMulti(seed, index, m.noteNumber, m.velocity, m.noteId);
        else if constexpr (std::is_same_v<Case, MidiMessage::ControlChange>)
          return qHashMulti(seed, index, m.controllerNumber, m.value);
        else if constexpr (std::is_same_v<Case, MidiMessage::PerNoteControlChange>)
          return qHashMulti(seed, index, m.controllerNumber, m.value, m.noteId);
        else
          return qHashMulti(seed, index);
      },
      message.value);
}

} // namespace vantrel::app
