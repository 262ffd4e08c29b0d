#include "vantrel/flip_model/FTrack.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FTrack::FTrack(flip::Default& tag) : mLabel(tag, true), mDeviceChain(tag), mTrackMixerDevice(tag), mViewData(tag) {}

void FTrack::declare()
{
  flip::Class<FTrack>::declare()
      .name("sorn.Track")
      .inherit<FComponents>()
      .member<flip::Enum<TrackType>, &FTrack::mTrackType>("mTrackType")
      .member<FLabel, &FTrack::mLabel>("mLabel")
      .member<FAutomationList, &FTrack::mArrangementAutomations>("mArrangementAutomations")
      .member<FDeviceChain, &FTrack::mDeviceChain>("mDeviceChain")
      .member<FDevice, &FTrack::mTrackMixerDevice>("mTrackMixerDevice")
      .member<flip::Bool, &FTrack::mIsSelected>("mIsSelected")
      .member<FViewData, &FTrack::mViewData>("mViewData");
}

} // namespace vantrel::flip_model
