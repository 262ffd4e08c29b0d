#pragma once

// Start, end and loop of a clip.

#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FLoop.h"

namespace vantrel::flip_model
{

class FClipRegion : public flip::Object
{
public:
  static void declare();

  explicit FClipRegion(flip::Default& tag);

private:
  flip::Float mStart;
  flip::Float mEnd;
  FLoop mLoop;
};

} // namespace vantrel::flip_model
