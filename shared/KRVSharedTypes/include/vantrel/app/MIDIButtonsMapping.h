#pragma once

// The app actions a MIDI button can be mapped to.
//
// JSON form: an object with one member named after the case, holding an empty
// object: {"undo":{}}.

#include "KRVSharedTypesExport.h"
#include "vantrel/app/JsonValues.h"

#include <QJsonObject>

namespace vantrel::app
{

enum class MIDIButtonsMapping
{
  capture,
  clearCapture,
  startStop,
  undo,
  redo,
  quantize,
};

KRVSHAREDTYPES_EXPORT QJsonObject toJson(MIDIButtonsMapping mapping);

// Members with names that are no case are ignored, and the one member's object
// may hold anything. Throws DecodingError when there is not exactly one case
// member or when its value is no object.
KRVSHAREDTYPES_EXPORT MIDIButtonsMapping midiButtonsMappingFromJson(const QJsonValue& json);

} // namespace vantrel::app
