#include "vantrel/flip_model/FSong.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FSong::FSong(flip::Default& tag)
    : mTransport(tag), mTracks(tag), mMasterTrack(tag), mOutputMixerDevice(tag), mViewData(tag)
{
}

void FSong::declare()
{
  flip::Class<FSong>::declare()
      .name("sorn.Song")
      .member<FTransport, &FSong::mTransport>("mTransport")
      .member<FTrackList, &FSong::mTracks>("mTracks")
      .member<FTrack, &FSong::mMasterTrack>("mMasterTrack")
      .member<FSceneList, &FSong::mScenes>("mScenes")
      .member<FGroovePool, &FSong::mGroovePool>("mGroovePool")
      .member<flip::Optional<FDevice>, &FSong::mPostProcessingEffect>("mPostProcessingEffect")
      .member<FDevice, &FSong::mOutputMixerDevice>("mOutputMixerDevice")
      .member<FAudioRecorder, &FSong::mAudioInputRecorder>("mAudioInputRecorder")
      .member<FAudioRecorder, &FSong::mAudioOutputRecorder>("mAudioOutputRecorder")
      .member<FStepArrangement, &FSong::mStepArrangement>("mStepArrangement")
      .member<FViewData, &FSong::mViewData>("mViewData")
      .member<flip::Bool, &FSong::mIsAudioInputMonitoringEnabled>("mIsAudioInputMonitoringEnabled")
      .member<flip::Enum<LaunchQuantization>, &FSong::mGlobalQuantization>("mGlobalQuantization")
      .member<flip::Enum<StepEditorResolution>, &FSong::mStepEditorResolution>("mStepEditorResolution")
      .member<flip::Int, &FSong::mRootNote>("mRootNote")
      .member<flip::String, &FSong::mScale>("mScale")
      .member<flip::Enum<MelodicLayoutMode>, &FSong::mMelodicLayoutMode>("mMelodicLayoutMode");
}

} // namespace vantrel::flip_model
