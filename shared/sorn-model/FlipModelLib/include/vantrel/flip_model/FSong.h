#pragma once

// The root of a song document.

#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/Optional.h"
#include "vantrel/flip_model/Enums.h"
#include "vantrel/flip_model/FAudioRecorder.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FGroovePool.h"
#include "vantrel/flip_model/FSceneList.h"
#include "vantrel/flip_model/FStepArrangement.h"
#include "vantrel/flip_model/FTrack.h"
#include "vantrel/flip_model/FTrackList.h"
#include "vantrel/flip_model/FTransport.h"
#include "vantrel/flip_model/FViewData.h"

namespace vantrel::flip_model
{

class FSong : public flip::Object
{
public:
  static void declare();

  explicit FSong(flip::Default& tag);

private:
  FTransport mTransport;
  FTrackList mTracks;
  FTrack mMasterTrack;
  FSceneList mScenes;
  FGroovePool mGroovePool;
  flip::Optional<FDevice> mPostProcessingEffect;
  FDevice mOutputMixerDevice;
  FAudioRecorder mAudioInputRecorder;
  FAudioRecorder mAudioOutputRecorder;
  FStepArrangement mStepArrangement;
  FViewData mViewData;
  flip::Bool mIsAudioInputMonitoringEnabled;
  flip::Enum<LaunchQuantization> mGlobalQuantization;
  flip::Enum<StepEditorResolution> mStepEditorResolution;
  flip::Int mRootNote;
  flip::String mScale;
  flip::Enum<MelodicLayoutMode> mMelodicLayoutMode;
};

} // namespace vantrel::flip_model
