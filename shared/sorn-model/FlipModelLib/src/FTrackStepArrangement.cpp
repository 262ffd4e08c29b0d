#include "vantrel/flip_model/FTrackStepArrangement.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FTrackStepArrangement::declare()
{
  flip::Class<FTrackStepArrangement>::declare()
      .name("sorn.TrackStepArrangement")
      .member<flip::Array<ContainableOptional<FTrackStep>>, &FTrackStepArrangement::mSteps>("mSteps");
}

} // namespace vantrel::flip_model
