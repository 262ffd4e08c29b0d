#include "vantrel/scales/Scales.h"

#include "vantrel/debugging/Assert.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vantrel::scales
{

ScaleDefinition::ScaleDefinition(std::initializer_list<int> intervals)
{
  for (int interval : intervals)
    push_back(interval);
}

void ScaleDefinition::push_back(int interval)
{
  if (mSize == kCapacity)
    throw std::bad_alloc();
  mIntervals[mSize++] = interval;
}

bool operator==(const ScaleDefinition& a, const ScaleDefinition& b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::ostream& operator<<(std::ostream& os, const ScaleDefinition& d)
{
  os << "ScaleDefinition{intervals: [";
  for (std::size_t i = 0; i < d.size(); ++i)
    os << (i == 0 ? "" : ", ") << d[i];
  return os << "]}";
}

std::ostream& operator<<(std::ostream& os, const NamedScaleDefinition& d)
{
  return os << "NamedScaleDefinition{name: " << d.name << ", definition: " << d.definition << "}";
}

namespace
{
const std::array<NamedScaleDefinition, Scales::kCount>& table()
{
  static const std::array<NamedScaleDefinition, Scales::kCount> scales{{
      {"Major", {0, 2, 4, 5, 7, 9, 11}},
      {"Minor", {0, 2, 3, 5, 7, 8, 10}},
      {"Dorian", {0, 2, 3, 5, 7, 9, 10}},
      {"Mixolydian", {0, 2, 4, 5, 7, 9, 10}},
      {"Lydian", {0, 2, 4, 6, 7, 9, 11}},
      {"Phrygian", {0, 1, 3, 5, 7, 8, 10}},
      {"Locrian", {0, 1, 3, 5, 6, 8, 10}},
      {"Whole Tone", {0, 2, 4, 6, 8, 10}},
      {"Half-whole Dim.", {0, 1, 3, 4, 6, 7, 9, 10}},
      {"Whole-half Dim.", {0, 2, 3, 5, 6, 8, 9, 11}},
      {"Minor Blues", {0, 3, 5, 6, 7, 10}},
      {"Minor Pentatonic", {0, 3, 5, 7, 10}},
      {"Major Pentatonic", {0, 2, 4, 7, 9}},
      {"Harmonic Minor", {0, 2, 3, 5, 7, 8, 11}},
      {"Harmonic Major", {0, 2, 4, 5, 7, 8, 11}},
      {"Dorian #4", {0, 2, 3, 6, 7, 9, 10}},
      {"Phrygian Dominant", {0, 1, 4, 5, 7, 8, 10}},
      {"Melodic Minor", {0, 2, 3, 5, 7, 9, 11}},
      {"Lydian Augmented", {0, 2, 4, 6, 8, 9, 11}},
      {"Lydian Dominant", {0, 2, 4, 6, 7, 9, 10}},
      {"Super Locrian", {0, 1, 3, 4, 6, 8, 10}},
      {"8-Tone Spanish", {0, 1, 3, 4, 5, 6, 8, 10}},
      {"Bhairav", {0, 1, 4, 5, 7, 8, 11}},
      {"Hungarian Minor", {0, 2, 3, 6, 7, 8, 11}},
      {"Hirajoshi", {0, 2, 3, 7, 8}},
      {"In-Sen", {0, 1, 5, 7, 10}},
      {"Iwato", {0, 1, 5, 6, 10}},
      {"Kumoi", {0, 2, 3, 7, 9}},
      {"Pelog Selisir", {0, 1, 3, 7, 8}},
      {"Pelog Tembung", {0, 1, 5, 7, 8}},
      {"Messiaen 3", {0, 2, 3, 4, 6, 7, 8, 10, 11}},
      {"Messiaen 4", {0, 1, 2, 5, 6, 7, 8, 11}},
      {"Messiaen 5", {0, 1, 5, 6, 7, 11}},
      {"Messiaen 6", {0, 2, 4, 5, 6, 8, 10, 11}},
      {"Messiaen 7", {0, 1, 2, 3, 5, 6, 7, 8, 9, 11}},
  }};
  return scales;
}

// Floor division and its non-negative remainder.
int floorDiv(int a, int b)
{
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int note(int degree, int root, const ScaleDefinition& definition)
{
  const int n = static_cast<int>(definition.size());
  const int octaves = floorDiv(degree, n);
  return root + 24 + 12 * octaves + definition[static_cast<std::size_t>(degree - octaves * n)];
}

// The degree of the scale note nearest to `note`; among equally near notes the
// lower one wins, across octave boundaries too.
template <typename T>
int nearestDegree(T noteNumber, int root, const ScaleDefinition& definition)
{
  VANTREL_ASSERT(!definition.empty());
  const int n = static_cast<int>(definition.size());
  const T r = noteNumber - static_cast<T>(root + 24);
  int o;
  if constexpr (std::is_floating_point_v<T>)
    o = static_cast<int>(std::floor(r / T(12)));
  else
    o = floorDiv(r, 12);
  const T p = r - static_cast<T>(12 * o);

  T best = 12;
  int k = 0;
  for (int i = n - 1; i >= 0; --i)
  {
    const T dist = std::abs(p - static_cast<T>(definition[static_cast<std::size_t>(i)]));
    if (dist <= best)
      k = i;
    best = std::min(best, dist);
  }
  if (k == n - 1)
  {
    if (std::abs(p - static_cast<T>(definition[0] + 12)) < best)
    {
      k = 0;
      o += 1;
    }
  }
  else if (k == 0)
  {
    if (std::abs(p - static_cast<T>(definition[static_cast<std::size_t>(n - 1)] - 12)) <= best)
    {
      k = n - 1;
      o -= 1;
    }
  }
  return o * n + k;
}

NoteNumber noteNumberAt(int value)
{
  return datatype::pointAt<NoteNumber>(value);
}

ScaleDegree degreeAt(int value)
{
  return datatype::pointAt<ScaleDegree>(value);
}
} // namespace

Scales::Scales() : mScales(table()) {}

const Scales& Scales::instance()
{
  static const Scales scales;
  return scales;
}

const NamedScaleDefinition* Scales::byName(std::string_view name) const
{
  const auto it = std::find_if(mScales.begin(), mScales.end(), [&](const auto& s) { return s.name == name; });
  return it == mScales.end() ? nullptr : &*it;
}

NoteNumber fitToScale(NoteNumber note, Root root, const ScaleDefinition& definition)
{
  return toNoteNumber(fitToScaleDegree(note, root, definition), root, definition);
}

ScaleDegree fitToScaleDegree(NoteNumber note, Root root, const ScaleDefinition& definition)
{
  return degreeAt(nearestDegree(note.value(), root.value(), definition));
}

NoteNumber fitToScale(NoteNumberF note, Root root, const ScaleDefinition& definition)
{
  return toNoteNumber(fitToScaleDegree(note, root, definition), root, definition);
}

ScaleDegree fitToScaleDegree(NoteNumberF note, Root root, const ScaleDefinition& definition)
{
  return degreeAt(nearestDegree(note.value(), root.value(), definition));
}

NoteNumber toNoteNumber(const ScaleDegree& degree, Root root, const ScaleDefinition& definition)
{
  VANTREL_ASSERT(!definition.empty());
  return noteNumberAt(note(degree.value(), root.value(), definition));
}

ScaleDegree round(ScaleDegreeF degree)
{
  return degreeAt(static_cast<int>(std::round(degree.value())));
}

ScaleDegree floor(ScaleDegreeF degree)
{
  return degreeAt(static_cast<int>(std::floor(degree.value())));
}

ScaleDegreeF mapToScaleDegree(NoteNumberF noteNumber, Root root, const ScaleDefinition& definition)
{
  const float x = noteNumber.value();
  const int d = nearestDegree(x, root.value(), definition);
  const float m = static_cast<float>(note(d, root.value(), definition));
  float result;
  if (m > x)
  {
    const float below = static_cast<float>(note(d - 1, root.value(), definition));
    result = static_cast<float>(d - 1) + (x - below) / (m - below);
  }
  else
  {
    const float above = static_cast<float>(note(d + 1, root.value(), definition));
    result = static_cast<float>(d) + (x - m) / (above - m);
  }
  return datatype::pointAt<ScaleDegreeF>(result);
}

NoteNumberF toNoteNumber(const ScaleDegreeF& degree, Root root, const ScaleDefinition& definition)
{
  VANTREL_ASSERT(!definition.empty());
  const float g = degree.value();
  const float lo = std::floor(g);
  const float hi = std::ceil(g);
  const float f = g - lo;
  const float noteLo = static_cast<float>(note(static_cast<int>(lo), root.value(), definition));
  const float noteHi = static_cast<float>(note(static_cast<int>(hi), root.value(), definition));
  return datatype::pointAt<NoteNumberF>((1.0f - f) * noteLo + f * noteHi);
}

} // namespace vantrel::scales
