#pragma once

// Engine-side stream of a MIDI track; nothing stored.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"

namespace vantrel::flip_model
{

class FMidiTrackEngineStream : public FComponent
{
public:
  static void declare();

  FMidiTrackEngineStream() = default;

private:
};

} // namespace vantrel::flip_model
