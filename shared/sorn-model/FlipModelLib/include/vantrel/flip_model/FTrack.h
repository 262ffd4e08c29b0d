#pragma once

// A track: its label, devices, mixer, automation and parts.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/flip_model/FAutomationList.h"
#include "vantrel/flip_model/FComponents.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FDeviceChain.h"
#include "vantrel/flip_model/FLabel.h"
#include "vantrel/flip_model/FViewData.h"

namespace vantrel::flip_model
{

class FTrack : public FComponents
{
public:
  static void declare();

  explicit FTrack(flip::Default& tag);

private:
  flip::Enum<TrackType> mTrackType;
  FLabel mLabel;
  FAutomationList mArrangementAutomations;
  FDeviceChain mDeviceChain;
  FDevice mTrackMixerDevice;
  flip::Bool mIsSelected;
  FViewData mViewData;
};

} // namespace vantrel::flip_model
