#include "vantrel/flip_model/ActiveNotes.h"

#include <limits>
#include <stdexcept>

namespace vantrel::flip_model
{

namespace
{
constexpr float kNoPitchBend = std::numeric_limits<float>::infinity();

bool isNoteNumber(int noteNumber) { return noteNumber >= 0 && noteNumber < ActiveNotes::kNumNotes; }
} // namespace

ActiveNotes::ActiveNotes(const ActiveNotes& other) { copyFrom(other); }

ActiveNotes& ActiveNotes::operator=(const ActiveNotes& other)
{
  copyFrom(other);
  return *this;
}

void ActiveNotes::copyFrom(const ActiveNotes& other)
{
  mNotes = other.mNotes;
  for (size_t note = 0; note < kNumNotes; ++note)
    if (mNotes.test(note))
      mPitchBendValues[note] = other.mPitchBendValues[note];
}

void ActiveNotes::activate(int noteNumber)
{
  if (!isNoteNumber(noteNumber))
    throw std::out_of_range("bitset set argument out of range");
  mNotes.set(static_cast<size_t>(noteNumber));
  mPitchBendValues[static_cast<size_t>(noteNumber)] = kNoPitchBend;
}

void ActiveNotes::deactivate(int noteNumber)
{
  if (!isNoteNumber(noteNumber))
    throw std::out_of_range("bitset reset argument out of range");
  mNotes.reset(static_cast<size_t>(noteNumber));
}

std::optional<float> ActiveNotes::pitchBendValue(int noteNumber) const
{
  if (!isNoteNumber(noteNumber) || !mNotes.test(static_cast<size_t>(noteNumber)))
    return std::nullopt;
  const float value = mPitchBendValues[static_cast<size_t>(noteNumber)];
  if (value == kNoPitchBend)
    return std::nullopt;
  return value;
}

void ActiveNotes::setPitchBendValue(int noteNumber, std::optional<float> value)
{
  if (!isNoteNumber(noteNumber))
    return;
  mPitchBendValues[static_cast<size_t>(noteNumber)] = value.value_or(kNoPitchBend);
}

bool operator==(const ActiveNotes& a, const ActiveNotes& b)
{
  if (a.mNotes != b.mNotes)
    return false;
  for (size_t note = 0; note < ActiveNotes::kNumNotes; ++note)
    if (a.mNotes.test(note) && !(a.mPitchBendValues[note] == b.mPitchBendValues[note]))
      return false;
  return true;
}

std::ostream& operator<<(std::ostream& os, const ActiveNotes& value)
{
  os << "ActiveNotes{";
  const char* separator = "";
  for (size_t note = 0; note < ActiveNotes::kNumNotes; ++note)
  {
    if (!value.mNotes.test(note))
      continue;
    os << separator << note << ": ";
    separator = ", ";
    const float bend = value.mPitchBendValues[note];
    if (bend == kNoPitchBend)
      os << "<nullopt>";
    else
      os << bend;
  }
  return os << "}";
}

} // namespace vantrel::flip_model
