#include "vantrel/flip_model/FSceneList.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FSceneList::declare()
{
  flip::Class<FSceneList>::declare()
      .name("sorn.SceneList")
      .member<flip::Array<FScene>, &FSceneList::mScenes>("mScenes")
      .member<FMessage<flip::Ref>, &FSceneList::mTriggerSceneMessage>("mTriggerSceneMessage")
      .member<FMessage<>, &FSceneList::mTriggerAllClipStopMessage>("mTriggerAllClipStopMessage");
}

} // namespace vantrel::flip_model
