#include "vantrel/flip_model/FDrumZoneSettings.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FDrumZoneSettings::FDrumZoneSettings(flip::Default&) {}

void FDrumZoneSettings::declare()
{
  flip::Class<FDrumZoneSettings>::declare()
      .name("sorn.DrumZoneSettings")
      .inherit<FComponent>()
      .member<flip::Int, &FDrumZoneSettings::mReceivingNote>("mReceivingNote")
      .member<flip::Int, &FDrumZoneSettings::mSendingNote>("mSendingNote")
      .member<flip::Int, &FDrumZoneSettings::mChokeGroup>("mChokeGroup")
      .member<FMessage<bool>, &FDrumZoneSettings::mTriggerMessage>("mTriggerMessage");
}

} // namespace vantrel::flip_model
