#include "vantrel/flip_model/FFakeAudioEffectData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FFakeAudioEffectData::FFakeAudioEffectData(flip::Default&) {}

void FFakeAudioEffectData::declare()
{
  flip::Class<FFakeAudioEffectData>::declare()
      .name("sorn.FakeAudioEffectData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FFakeAudioEffectData::mVisualizerCount>("mVisualizerCount");
}

} // namespace vantrel::flip_model
