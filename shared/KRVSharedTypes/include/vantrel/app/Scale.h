#pragma once

// The 35 named scales. A scale's raw value is its display name and also its name
// in the song document, in the same order as the engine's table of named scales.

#include "KRVSharedTypesExport.h"
#include "vantrel/app/JsonValues.h"

namespace vantrel::app
{

enum class Scale
{
  major,
  minor,
  dorian,
  mixolydian,
  lydian,
  phrygian,
  locrian,
  wholeTone,
  halfWholeDim,
  wholeHalfDim,
  minorBlues,
  minorPentatonic,
  majorPentatonic,
  harmonicMinor,
  harmonicMajor,
  dorianSharp4,
  phrygianDominant,
  melodicMinor,
  lydianAugmented,
  lydianDominant,
  superLocrian,
  eightToneSpanish,
  bhairav,
  hungarianMinor,
  hirajoshi,
  inSen,
  iwato,
  kumoi,
  pelogSelisir,
  pelogTembung,
  messiaen3,
  messiaen4,
  messiaen5,
  messiaen6,
  messiaen7,
};

template <>
struct RawValues<Scale>
{
  static constexpr std::array<QStringView, 35> texts{
      u"Major",
      u"Minor",
      u"Dorian",
      u"Mixolydian",
      u"Lydian",
      u"Phrygian",
      u"Locrian",
      u"Whole Tone",
      u"Half-whole Dim.",
      u"Whole-half Dim.",
      u"Minor Blues",
      u"Minor Pentatonic",
      u"Major Pentatonic",
      u"Harmonic Minor",
      u"Harmonic Major",
      u"Dorian #4",
      u"Phrygian Dominant",
      u"Melodic Minor",
      u"Lydian Augmented",
      u"Lydian Dominant",
      u"Super Locrian",
      u"8-Tone Spanish",
      u"Bhairav",
      u"Hungarian Minor",
      u"Hirajoshi",
      u"In-Sen",
      u"Iwato",
      u"Kumoi",
      u"Pelog Selisir",
      u"Pelog Tembung",
      u"Messiaen 3",
      u"Messiaen 4",
      u"Messiaen 5",
      u"Messiaen 6",
      u"Messiaen 7",
  };
};

template <>
inline constexpr std::size_t kCaseCount<Scale> = RawValues<Scale>::texts.size();

// The scale named by the JSON text. Throws DecodingError for a text that names no scale.
KRVSHAREDTYPES_EXPORT Scale scaleFromJson(const QJsonValue& json);

} // namespace vantrel::app
