#include "vantrel/flip_model/FTrackStep.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FTrackStep::declare()
{
  flip::Class<FTrackStep>::declare()
      .name("sorn.TrackStep")
      .member<flip::ObjectRef<FSessionClip>, &FTrackStep::mClipRef>("mClipRef");
}

} // namespace vantrel::flip_model
