#include "vantrel/flip_model/FMidiClipContent.h"
#include "vantrel/flip_model/FMidiNote.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;

FMidiNote note(int number, double start, double duration, int32_t id)
{
  return FMidiNote(number, Beats(start), Beats(duration), 100.0f, 64.0f, true, {}, Id(id));
}

TEST(NoteListTest, MidiNoteLessOrdersByNoteNumberThenStart)
{
  EXPECT_TRUE(midiNoteLess(note(60, 4, 1, 1), note(61, 0, 1, 1)));
  EXPECT_TRUE(midiNoteLess(note(60, 0, 1, 1), note(60, 1, 1, 1)));
  EXPECT_FALSE(midiNoteLess(note(60, 1, 1, 1), note(60, 1, 2, 2)));
}

TEST(NoteListTest, ListInvariants)
{
  struct Case
  {
    const char* name;
    std::vector<FMidiNote> notes;
    bool sortedAndNonOverlapping;
    bool idsValidAndUnique;
  };
  const Case cases[] = {
      {"empty", {}, true, true},
      {"touching notes of one pitch", {note(60, 0, 1, 1), note(60, 1, 1, 2)}, true, true},
      {"overlapping notes of one pitch", {note(60, 0, 2, 1), note(60, 1, 1, 2)}, false, true},
      {"pitch going down", {note(61, 0, 1, 1), note(60, 4, 1, 2)}, false, true},
      {"overlap across pitches is fine", {note(60, 0, 4, 1), note(61, 1, 1, 2)}, true, true},
      {"an id twice", {note(60, 0, 1, 3), note(61, 0, 1, 3)}, true, false},
      {"an invalid id", {note(60, 0, 1, 0)}, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::notesAreSortedAndNonOverlapping(c.notes), c.sortedAndNonOverlapping);
    EXPECT_EQ(detail::idsAreValidAndUnique(c.notes), c.idsValidAndUnique);
  }
}

TEST(SetNoteIdsAndValidateTest, GivesFreshIdsInNoteOrder)
{
  std::vector<FMidiNote> notes{note(60, 0, 1, 0), note(61, 0, 1, 7), note(62, 0, 1, 0), note(63, 0, 1, 3)};
  detail::setNoteIdsAndValidate(notes);
  std::vector<int32_t> ids;
  for (const FMidiNote& n : notes)
    ids.push_back(n.id().value());
  EXPECT_EQ(ids, (std::vector<int32_t>{8, 7, 9, 3}));
}

TEST(SetNoteIdsAndValidateTest, ABrokenListFailsItsRequirementThroughTheHook)
{
  std::vector<std::string> failed;
  const ModelRequireFailedFunc previous = setModelRequireFailedFunc(
      [&](const std::string& expression, const std::optional<std::string>&, const char*, int)
      {
        failed.push_back(expression);
        throw std::runtime_error(expression);
      });
  struct Case
  {
    const char* name;
    std::vector<FMidiNote> notes;
    const char* expression;
  };
  FMidiNote invalid = note(60, 0, 1, 1);
  invalid.setIsEnabled(true);
  const Case cases[] = {
      {"ids twice", {note(60, 0, 1, 4), note(61, 0, 1, 4)}, "idsAreValidAndUnique(notes)"},
      {"unsorted", {note(61, 0, 1, 0), note(60, 0, 1, 0)}, "notesAreSortedAndNonOverlapping(notes)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<FMidiNote> notes = c.notes;
    EXPECT_THROW(detail::setNoteIdsAndValidate(notes), std::runtime_error);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back(), c.expression);
  }

  // A note read from bytes is not checked on the way in; the list check finds it.
  std::vector<uint8_t> bytes;
  flip::StreamBinOut out(bytes);
  out << int32_t{200} << 0.0 << 1.0 << 100.0f << 64.0f << true << uint32_t{0} << int32_t{1};
  flip::StreamBinIn in(bytes);
  FMidiNote outOfRange;
  outOfRange.read(in);
  std::vector<FMidiNote> notes{outOfRange, note(60, 0, 1, 2)};
  failed.clear();
  EXPECT_THROW(detail::setNoteIdsAndValidate(notes), std::runtime_error);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0], "std::all_of( notes.begin(), notes.end(), [](const FMidiNote& note) { return isValid(note); })");
  setModelRequireFailedFunc(previous);
}

} // namespace
