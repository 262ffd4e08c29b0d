#pragma once

// A track's lane of the step arrangement, one entry per step.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/ContainableOptional.h"
#include "vantrel/flip_model/FTrackStep.h"

namespace vantrel::flip_model
{

class FTrackStepArrangement : public flip::Object
{
public:
  static void declare();

  FTrackStepArrangement() = default;

private:
  flip::Array<ContainableOptional<FTrackStep>> mSteps;
};

} // namespace vantrel::flip_model
