#pragma once

// What a track plays in one step of the step arrangement.

#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "vantrel/flip_model/FSessionClip.h"

namespace vantrel::flip_model
{

class FTrackStep : public flip::Object
{
public:
  static void declare();

  FTrackStep() = default;

private:
  flip::ObjectRef<FSessionClip> mClipRef;
};

} // namespace vantrel::flip_model
