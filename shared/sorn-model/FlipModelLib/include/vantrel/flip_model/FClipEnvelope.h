#pragma once

// The envelope of one parameter inside a session clip.

#include "flip/Class.h"
#include "flip/Object.h"
#include "flip/Optional.h"
#include "vantrel/flip_model/FAutomation.h"
#include "vantrel/flip_model/FClipRegion.h"

namespace vantrel::flip_model
{

class FClipEnvelope : public flip::Object
{
public:
  static void declare();

  explicit FClipEnvelope(flip::Default& tag);

private:
  FAutomation mAutomation;
  flip::Optional<FClipRegion> mUnlinkedClipRegion;
};

} // namespace vantrel::flip_model
