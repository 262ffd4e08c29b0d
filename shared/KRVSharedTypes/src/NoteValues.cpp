#include "vantrel/app/NoteValues.h"

namespace vantrel::app
{

QString title(NoteRepeatRate rate)
{
  return rawValue(rate);
}

double length(NoteRepeatRate rate)
{
  switch (rate)
  {
  case NoteRepeatRate::quarter:
    return NoteLength::quarter;
  case NoteRepeatRate::quarterTriplet:
    return NoteLength::quarterTriplet;
  case NoteRepeatRate::eighth:
    return NoteLength::eighth;
  case NoteRepeatRate::eighthTriplet:
    return NoteLength::eighthTriplet;
  case NoteRepeatRate::sixteenth:
    return NoteLength::sixteenth;
  case NoteRepeatRate::sixteenthTriplet:
    return NoteLength::sixteenthTriplet;
  case NoteRepeatRate::thirtySecond:
    return NoteLength::thirtySecond;
  case NoteRepeatRate::thirtySecondTriplet:
    return NoteLength::thirtySecondTriplet;
  case NoteRepeatRate::sixtyFourth:
    return NoteLength::sixtyFourth;
  }
  return NoteLength::quarter;
}

NoteRepeatRate noteRepeatRateFromJson(const QJsonValue& json)
{
  return caseFromJson<NoteRepeatRate>(json).value_or(NoteRepeatRate::quarter);
}

QString title(ArpeggiatorStyle style)
{
  return rawValue(style);
}

ArpeggiatorStyle arpeggiatorStyleFromJson(const QJsonValue& json)
{
  return caseFromJson<ArpeggiatorStyle>(json).value_or(ArpeggiatorStyle::chordRepeat);
}

} // namespace vantrel::app
