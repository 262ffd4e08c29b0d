#pragma once

// Note lengths, note-repeat rates, arpeggiator styles, groove kinds, the melodic
// pad layout and the default tempo. Lengths are in beats; a beat is a quarter note.

#include "KRVSharedTypesExport.h"
#include "vantrel/app/JsonValues.h"

namespace vantrel::app
{

struct NoteLength
{
  NoteLength() = delete;

  static constexpr double semi = 2;
  static constexpr double quarter = 1;
  static constexpr double quarterTriplet = 2.0 / 3.0;
  static constexpr double eighth = 0.5;
  static constexpr double eighthTriplet = 1.0 / 3.0;
  static constexpr double sixteenth = 0.25;
  static constexpr double sixteenthTriplet = 1.0 / 6.0;
  static constexpr double thirtySecond = 0.125;
  static constexpr double thirtySecondTriplet = 1.0 / 12.0;
  static constexpr double sixtyFourth = 0.0625;
};

// The rate of note repeat. The raw value is also the title.
enum class NoteRepeatRate
{
  quarter,
  quarterTriplet,
  eighth,
  eighthTriplet,
  sixteenth,
  sixteenthTriplet,
  thirtySecond,
  thirtySecondTriplet,
  sixtyFourth,
};

template <>
struct RawValues<NoteRepeatRate>
{
  static constexpr std::array<QStringView, 9> texts{u"1/4",   u"1/4T", u"1/8",   u"1/8T", u"1/16",
                                                    u"1/16T", u"1/32", u"1/32T", u"1/64"};
};

template <>
inline constexpr std::size_t kCaseCount<NoteRepeatRate> = RawValues<NoteRepeatRate>::texts.size();

namespace note_repeat_rate
{
// What the interface offers, fastest first; 1/64 is left out.
inline constexpr std::array userCases{
    NoteRepeatRate::thirtySecondTriplet, NoteRepeatRate::thirtySecond,  NoteRepeatRate::sixteenthTriplet,
    NoteRepeatRate::sixteenth,           NoteRepeatRate::eighthTriplet, NoteRepeatRate::eighth,
    NoteRepeatRate::quarterTriplet,      NoteRepeatRate::quarter,
};
} // namespace note_repeat_rate

KRVSHAREDTYPES_EXPORT QString title(NoteRepeatRate rate);
// The note length of the rate's name, in beats.
KRVSHAREDTYPES_EXPORT double length(NoteRepeatRate rate);
// Lenient: a text that names no rate gives `quarter`. Throws DecodingError when `json` is no text.
KRVSHAREDTYPES_EXPORT NoteRepeatRate noteRepeatRateFromJson(const QJsonValue& json);

// The arpeggiator's note orders. The raw value is also the title.
enum class ArpeggiatorStyle
{
  chordRepeat,
  up,
  down,
  randomOther,
};

template <>
struct RawValues<ArpeggiatorStyle>
{
  static constexpr std::array<QStringView, 4> texts{u"Repeat", u"Up", u"Down", u"Random"};
};

template <>
inline constexpr std::size_t kCaseCount<ArpeggiatorStyle> = RawValues<ArpeggiatorStyle>::texts.size();

namespace arpeggiator_style
{
inline constexpr std::array userCases = allCases<ArpeggiatorStyle>();
} // namespace arpeggiator_style

KRVSHAREDTYPES_EXPORT QString title(ArpeggiatorStyle style);
// Lenient: a text that names no style gives `chordRepeat`. Throws DecodingError when `json` is no text.
KRVSHAREDTYPES_EXPORT ArpeggiatorStyle arpeggiatorStyleFromJson(const QJsonValue& json);

// The groove of a clip.
enum class GrooveType
{
  none,
  eighths,
  sixteenths,
  other,
};

template <>
inline constexpr std::size_t kCaseCount<GrooveType> = 4;

// The pad layout of melodic instruments.
enum class MelodicLayout
{
  inKey,
  chromatic,
};

constexpr bool isInKey(MelodicLayout layout)
{
  return layout == MelodicLayout::inKey;
}

constexpr MelodicLayout melodicLayout(bool isInKey)
{
  return isInKey ? MelodicLayout::inKey : MelodicLayout::chromatic;
}

struct GlobalConstants
{
  GlobalConstants() = delete;

  // Beats per minute.
  static constexpr double defaultTempo = 120;
};

} // namespace vantrel::app
