#pragma once

// One MIDI note of a clip, a plain value: pitch, timing on the beat-tick grid,
// velocities, an enabled flag, its own per-note automation curves and an id.
// A clip stores its notes in a `flip::Vector` as the concatenation of their
// stream forms (below), read back note by note until the bytes end.
//
// The constructor checks its rules as model requirements; reading a note
// checks none of them (the clip content's validation does, through `isValid`).

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/flip_model/FBreakpoint.h"
#include "vantrel/flip_model/Id.h"
#include "vantrel/time/TimeUnits.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace vantrel::flip_model
{

class FMidiNote
{
public:
  // Controller key to curve, ascending by key: -2 per-note pitch bend, -1
  // per-note pressure, 0 to 127 the control-change number. Breakpoint times
  // are relative to the note's start.
  using PerNoteAutomations = std::map<int, std::vector<FBreakpoint>>;

  static constexpr int kPerNotePitchBendKey = -2;
  static constexpr int kPerNotePressureKey = -1;

  // Note 0 at 0 for a quarter beat, velocity 100, off velocity 64, enabled, no id.
  FMidiNote() = default;
  // Model requirements: each argument passes its predicate below. Times are
  // stored as given, without rounding.
  FMidiNote(int noteNumber, time::Beats startTime, time::Beats duration, float velocity, float offVelocity,
            bool isEnabled, PerNoteAutomations perNoteAutomations, Id id);

  int noteNumber() const { return mNoteNumber; }
  time::Beats startTime() const { return mStartTime; }
  time::Beats duration() const { return mDuration; }
  float velocity() const { return mVelocity; }
  float offVelocity() const { return mOffVelocity; }
  bool isEnabled() const { return mIsEnabled; }
  const PerNoteAutomations& perNoteAutomations() const { return mPerNoteAutomations; }
  Id id() const { return mId; }
  // Start plus duration, on the tick grid.
  time::Beats endTime() const;

  // Each checks the value's predicate as a model requirement, then stores it.
  void setNoteNumber(int noteNumber);
  // Per-note curves are relative to the start and move with it.
  void setStartTime(time::Beats startTime);
  // A shorter duration cuts every per-note curve to the new length and drops
  // the keys left empty; a longer one leaves the curves as they are.
  void setDuration(time::Beats duration);
  void setVelocity(float velocity);
  void setOffVelocity(float offVelocity);
  void setIsEnabled(bool isEnabled) { mIsEnabled = isEnabled; }
  void setId(Id id) { mId = id; }
  // Replaces every curve.
  void setPerNoteAutomations(PerNoteAutomations perNoteAutomations);
  // An empty curve removes the key; any other replaces or adds the key's curve.
  void addOrReplacePerNoteAutomation(int cc, std::vector<FBreakpoint> perNoteAutomation);

  static bool validNoteNumber(int noteNumber);
  static bool validStartTime(time::Beats startTime);
  static bool validDuration(time::Beats duration);
  static bool validVelocity(float velocity);
  static bool validOffVelocity(float offVelocity);
  static bool validPerNoteAutomations(const PerNoteAutomations& perNoteAutomations);
  static bool validPerNoteAutomation(int cc, const std::vector<FBreakpoint>& perNoteAutomation);
  // The value range of a controller key, both bounds included.
  static std::pair<double, double> ccValueRange(int cc);
  static bool validPerNoteAutomationBreakpoint(std::pair<double, double> range, const FBreakpoint& breakpoint);

  friend bool operator==(const FMidiNote& a, const FMidiNote& b);
  friend bool operator!=(const FMidiNote& a, const FMidiNote& b) { return !(a == b); }

  // Note number (i32), start (f64), duration (f64), velocity (f32), off
  // velocity (f32), enabled (1 byte), the number of curves (u32), then per
  // curve in key order its key (i32), its number of breakpoints (u32) and the
  // breakpoints; last the id (i32). A NaN is refused.
  void write(flip::StreamBinOut& stream) const;
  // The same; of a key read twice the first curve stays. Malformed bytes
  // throw, and the note and the stream then stay as they were.
  void read(flip::StreamBinIn& stream);

private:
  int mNoteNumber = 0;
  time::Beats mStartTime{0.0};
  time::Beats mDuration{0.25};
  float mVelocity = 100.0f;
  float mOffVelocity = 64.0f;
  bool mIsEnabled = true;
  PerNoteAutomations mPerNoteAutomations;
  Id mId;
};

// Whether note number, start, duration, velocities and curves are all valid.
bool isValid(const FMidiNote& note);

// Velocity plus `delta`, clamped to 1..127.
void addVelocity(FMidiNote& note, float delta);
// Note number plus `semitones`, clamped to 0..127.
void transpose(FMidiNote& note, int semitones);
// The duration that ends the note at `endTime` (on the grid), through `setDuration`.
void setEndTime(FMidiNote& note, time::Beats endTime);

// Pastes [from, to] of every curve of `source` into `destination` at
// `destinationStart`, key by key, with the per-note range copy; a key whose
// result is empty is left out, and keys only the destination has stay.
FMidiNote::PerNoteAutomations copyPerNoteAutomationRanges(const FMidiNote::PerNoteAutomations& source,
                                                          FMidiNote::PerNoteAutomations destination, time::Beats from,
                                                          time::Beats to, time::Beats destinationStart,
                                                          bool keepDestinationBefore, bool keepDestinationAfter);

// The order of notes in a list: by note number, then by start time.
bool midiNoteLess(const FMidiNote& a, const FMidiNote& b);

namespace detail
{
// Grouped by pitch, each group in time order, and two notes of one pitch
// never overlapping (touching is allowed).
bool notesAreSortedAndNonOverlapping(const std::vector<FMidiNote>& notes);
// Every id valid, none twice.
bool idsAreValidAndUnique(const std::vector<FMidiNote>& notes);
} // namespace detail

// "FMidiNote<noteNumber=..., startTime=... beats, ...>", for diagnostics.
std::ostream& operator<<(std::ostream& os, const FMidiNote& note);

} // namespace vantrel::flip_model
