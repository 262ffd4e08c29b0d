#include "vantrel/flip_model/FMidiTrackEngineStream.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FMidiTrackEngineStream::declare()
{
  flip::Class<FMidiTrackEngineStream>::declare().name("sorn.MidiTrackEngineStream").inherit<FComponent>();
}

} // namespace vantrel::flip_model
