#pragma once

#include "vantrel/midi/MidiMessage.h"

namespace vantrel::midi
{

// A new note id, unique within the process: the first is 1000, then 1001, ...
// Safe from any thread at once; lock-free.
NoteId generateNoteId();

} // namespace vantrel::midi
