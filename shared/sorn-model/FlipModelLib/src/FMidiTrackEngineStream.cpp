#include "vantrel/flip_model/FMidiTrackEngineStream.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

std::ostream& operator<<(std::ostream& os, const FMidiTrackEngineStream::InputMessage& message)
{
  std::visit([&](const auto& alternative) { os << alternative; }, message);
  return os;
}

void FMidiTrackEngineStream::declare()
{
  flip::Class<FMidiTrackEngineStream>::declare().name("sorn.MidiTrackEngineStream").inherit<FComponent>();
}

} // namespace vantrel::flip_model
