#pragma once

// The named scales the whole system offers, in their fixed order, and the
// arithmetic between MIDI note numbers and scale degrees.
//
// Degree 0 is the root in octave 0, the note root + 24; degree n (n = the
// scale's size) is the root an octave higher, degree -1 the top note an octave
// lower. A note exactly between two scale notes snaps to the lower one.
// Everything here is pure; the table is immutable once built.

#include "vantrel/datatype/Quantities.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::scales
{

namespace detail
{
struct NoteNumberKind
{
};
struct ScaleDegreeKind
{
};
struct NoteNumberOrigin
{
};
struct ScaleDegreeOrigin
{
};
struct OctaveOrigin
{
};
} // namespace detail

template <typename Rep>
using NoteNumberT =
    datatype::Point<detail::NoteNumberOrigin, datatype::Distance<datatype::Unit<detail::NoteNumberKind>, Rep>>;
template <typename Rep>
using ScaleDegreeT =
    datatype::Point<detail::ScaleDegreeOrigin, datatype::Distance<datatype::Unit<detail::ScaleDegreeKind>, Rep>>;

// A MIDI note number.
using NoteNumber = NoteNumberT<int>;
using NoteNumberF = NoteNumberT<float>;
using ScaleDegree = ScaleDegreeT<int>;
using ScaleDegreeF = ScaleDegreeT<float>;
// The root as a note number in the lowest octave: 0 for C to 11 for B.
using Root = datatype::Point<detail::OctaveOrigin, datatype::Distance<datatype::Unit<detail::NoteNumberKind>, int>>;

// Semitone offsets from the root, ascending, the first being 0; at most 12,
// stored in place.
class ScaleDefinition
{
public:
  static constexpr std::size_t kCapacity = 12;

  ScaleDefinition() = default;
  // Throws std::bad_alloc for more than kCapacity intervals.
  ScaleDefinition(std::initializer_list<int> intervals);

  // Throws std::bad_alloc when the definition is full.
  void push_back(int interval);

  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  int operator[](std::size_t i) const { return mIntervals[i]; }
  const int* begin() const { return mIntervals.data(); }
  const int* end() const { return mIntervals.data() + mSize; }

  friend bool operator==(const ScaleDefinition& a, const ScaleDefinition& b);
  friend std::ostream& operator<<(std::ostream& os, const ScaleDefinition& d);

private:
  std::array<int, kCapacity> mIntervals{};
  std::size_t mSize = 0;
};

struct NamedScaleDefinition
{
  std::string name;
  ScaleDefinition definition;

  friend bool operator==(const NamedScaleDefinition&, const NamedScaleDefinition&) = default;
  friend std::ostream& operator<<(std::ostream& os, const NamedScaleDefinition& d);
};

class Scales
{
public:
  static constexpr std::size_t kCount = 35;

  // Copies the process-wide table, which is built on first use.
  Scales();

  // The process-wide table, built on first use (thread-safe) and kept until exit.
  static const Scales& instance();

  const std::array<NamedScaleDefinition, kCount>& all() const { return mScales; }
  // The first entry whose name equals `name` exactly, or null.
  const NamedScaleDefinition* byName(std::string_view name) const;

private:
  std::array<NamedScaleDefinition, kCount> mScales;
};

// The scale note nearest to `note`, and its degree. The definition must not be empty.
NoteNumber fitToScale(NoteNumber note, Root root, const ScaleDefinition& definition);
ScaleDegree fitToScaleDegree(NoteNumber note, Root root, const ScaleDefinition& definition);
NoteNumber fitToScale(NoteNumberF note, Root root, const ScaleDefinition& definition);
ScaleDegree fitToScaleDegree(NoteNumberF note, Root root, const ScaleDefinition& definition);

// The note of a degree.
NoteNumber toNoteNumber(const ScaleDegree& degree, Root root, const ScaleDefinition& definition);

// Nearest integer degree, halves away from zero.
ScaleDegree round(ScaleDegreeF degree);
// The integer degree at or below.
ScaleDegree floor(ScaleDegreeF degree);

// The note's continuous position between scale degrees; a note on a scale note
// gives that note's integer degree.
ScaleDegreeF mapToScaleDegree(NoteNumberF note, Root root, const ScaleDefinition& definition);
// The inverse of mapToScaleDegree: linear between the notes of the neighbouring degrees.
NoteNumberF toNoteNumber(const ScaleDegreeF& degree, Root root, const ScaleDefinition& definition);

} // namespace vantrel::scales
