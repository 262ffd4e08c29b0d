#include "vantrel/flip_model/FMidiClipContent.h"

#include "flip/Class.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <algorithm>

namespace vantrel::flip_model::detail
{

void setNoteIdsAndValidate(std::vector<FMidiNote>& notes)
{
  std::vector<Id> validIds;
  size_t missing = 0;
  for (const FMidiNote& note : notes)
  {
    if (note.id().isValid())
      validIds.push_back(note.id());
    else
      ++missing;
  }
  const std::vector<Id> newIds = Id::generateIds(validIds, missing);
  auto iNewId = newIds.begin();
  for (FMidiNote& note : notes)
  {
    if (note.id().isValid())
      continue;
    VANTREL_ASSERT(iNewId != newIds.end());
    note.setId(*iNewId++);
  }
  VANTREL_MODEL_REQUIRE_TEXT(
      std::all_of(notes.begin(), notes.end(), [](const FMidiNote& note) { return isValid(note); }),
      "std::all_of( notes.begin(), notes.end(), [](const FMidiNote& note) { return isValid(note); })");
  VANTREL_MODEL_REQUIRE(idsAreValidAndUnique(notes));
  VANTREL_MODEL_REQUIRE(notesAreSortedAndNonOverlapping(notes));
}

} // namespace vantrel::flip_model::detail

namespace vantrel::flip_model
{

void FMidiClipContent::declare()
{
  flip::Class<FMidiClipContent>::declare()
      .name("sorn.MidiClipContent")
      .inherit<FClipContent>()
      .member<flip::Vector<FMidiNote>, &FMidiClipContent::mNotes>("mNotes");
}

} // namespace vantrel::flip_model
