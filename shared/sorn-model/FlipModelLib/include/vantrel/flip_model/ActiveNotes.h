#pragma once

// The notes sounding on a MIDI track, each with its latest per-note pitch
// bend, as the engine reports them back. A plain value; the bend of a note
// that is not held means nothing and is never copied, compared or read.

#include <array>
#include <bitset>
#include <optional>
#include <ostream>

namespace vantrel::flip_model
{

class ActiveNotes
{
public:
  static constexpr int kNumNotes = 128;

  ActiveNotes() = default;
  ActiveNotes(const ActiveNotes& other);
  ActiveNotes& operator=(const ActiveNotes& other);

  // Copies the held notes and their bends.
  void copyFrom(const ActiveNotes& other);

  const std::bitset<kNumNotes>& notes() const { return mNotes; }

  // Holds the note with no bend. Outside 0..127: std::out_of_range, nothing changes.
  void activate(int noteNumber);
  // Releases the note; its bend stays stored. Outside 0..127: std::out_of_range.
  void deactivate(int noteNumber);

  // The bend of a held note that has one; empty otherwise, and for a number outside 0..127.
  std::optional<float> pitchBendValue(int noteNumber) const;
  // Stores the bend (none when empty), held or not; a number outside 0..127 changes nothing.
  void setPitchBendValue(int noteNumber, std::optional<float> value);

  // Equal held notes with equal bends (a NaN bend equals nothing).
  friend bool operator==(const ActiveNotes& a, const ActiveNotes& b);
  friend bool operator!=(const ActiveNotes& a, const ActiveNotes& b) { return !(a == b); }

  // ActiveNotes{60: <nullopt>, 64: 0.5}
  friend std::ostream& operator<<(std::ostream& os, const ActiveNotes& value);

private:
  std::bitset<kNumNotes> mNotes;
  // Positive infinity: no bend.
  std::array<float, kNumNotes> mPitchBendValues{};
};

} // namespace vantrel::flip_model
