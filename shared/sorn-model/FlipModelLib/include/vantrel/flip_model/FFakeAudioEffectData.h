#pragma once

// Per-device data of the test audio effect.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FVisualizerCount.h"

namespace vantrel::flip_model
{

class FFakeAudioEffectData : public FComponent
{
public:
  static void declare();

  explicit FFakeAudioEffectData(flip::Default& tag);

private:
  FVisualizerCount mVisualizerCount;
};

} // namespace vantrel::flip_model
