#pragma once

// The scenes of a song and the commands that trigger them.

#include "flip/Array.h"
#include "flip/Object.h"
#include "flip/Ref.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FScene.h"

namespace vantrel::flip_model
{

class FSceneList : public flip::Object
{
public:
  static void declare();

  FSceneList() = default;

private:
  flip::Array<FScene> mScenes;
  FMessage<flip::Ref> mTriggerSceneMessage;
  FMessage<> mTriggerAllClipStopMessage;
};

} // namespace vantrel::flip_model
