#pragma once

// Per-device data of the test instrument.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FFakeInstrumentData : public FComponent
{
public:
  static void declare();

  explicit FFakeInstrumentData(flip::Default& tag);

private:
  FVisualizerCount mVisualizerCount;
  flip::String mBlobB;
};

} // namespace vantrel::flip_model
