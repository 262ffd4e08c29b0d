#pragma once

// MIDI content of a clip: its notes; and what it does to a note list before
// storing it.

#include "flip/Object.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FClipContent.h"
#include "vantrel/flip_model/FMidiNote.h"

#include <vector>

namespace vantrel::flip_model
{

class FMidiClipContent : public FClipContent
{
public:
  static void declare();

  FMidiClipContent() = default;

private:
  flip::Vector<FMidiNote> mNotes;
};

} // namespace vantrel::flip_model

namespace vantrel::flip_model::detail
{

// Gives the notes without a valid id fresh ids, in note order, none colliding
// with the ids present; then requires (model requirements) every note valid,
// the ids valid and unique, and the list sorted and non-overlapping.
void setNoteIdsAndValidate(std::vector<FMidiNote>& notes);

} // namespace vantrel::flip_model::detail
