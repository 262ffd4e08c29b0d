#include "vantrel/flip_model/FAudioMeter.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FAudioMeter::declare()
{
  flip::Class<FAudioMeter>::declare()
      .name("sorn.AudioMeter")
      .inherit<FComponent>()
      .member<flip::Int, &FAudioMeter::mNumSamplesPerPeak>("mNumSamplesPerPeak");
}

} // namespace vantrel::flip_model
