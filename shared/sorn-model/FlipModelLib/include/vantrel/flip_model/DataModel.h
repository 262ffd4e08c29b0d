#pragma once

// The data model of the song document: the version tag, the enums and every
// document class, added in one fixed order with `FSong` last (the root).
// Call `declareSornModelClasses()` right before taking the data model: the
// framework freezes it on first use and refuses anything added afterwards.

#include "flip/Class.h"
#include "flip/DataModel.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>
#include <string>

namespace vantrel::flip_model
{

// Tag of the song's data model: `flip::DataModel<FDataModel>`.
struct FDataModel
{
};

// Declares and adds everything; does nothing once the song class is in.
void declareSornModelClasses();

// Declares T unless it is declared already, and adds it to the data model of
// M unless it is there already.
template <class T, class M>
void registerClassInDataModel()
{
  if (flip::Class<T>::use().name() == nullptr)
    T::declare();
  if (!flip::DataModel<M>::template has<T>())
    flip::DataModel<M>::template add<T>();
}

void declareClipType();
void declareFSignalType();
void declareTrackType();
void declareRackChainType();
void declareRackType();
void declareLaunchQuantization();
void declareStepEditorResolution();
void declareArpeggiatorRate();
void declareArpeggiatorStyle();
void declareMelodicLayoutMode();
void declareGrooveBase();

// The length of one launch step; 0 for none and for values out of range.
time::Beats quantizationInBeats(LaunchQuantization quantization, time::Beats barLength);

// "chromatic" or "inKey", as the declared enum names them.
std::string melodicLayoutModeName(MelodicLayoutMode mode);

// "chromatic" or "inKey"; nothing for a value that is no enumerator.
std::ostream& operator<<(std::ostream& os, MelodicLayoutMode mode);

} // namespace vantrel::flip_model
