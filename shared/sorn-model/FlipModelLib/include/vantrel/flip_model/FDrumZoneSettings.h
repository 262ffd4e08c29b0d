#pragma once

// Note routing of one drum rack chain.

#include "flip/Class.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FMessage.h"

namespace vantrel::flip_model
{

class FDrumZoneSettings : public FComponent
{
public:
  static void declare();

  explicit FDrumZoneSettings(flip::Default& tag);

private:
  flip::Int mReceivingNote;
  flip::Int mSendingNote;
  flip::Int mChokeGroup;
  FMessage<bool> mTriggerMessage;
};

} // namespace vantrel::flip_model
