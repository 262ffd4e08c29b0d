#pragma once

// One send of a track to a return track.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"

namespace vantrel::flip_model
{

class FSend : public flip::Object
{
public:
  static void declare();

  explicit FSend(flip::Default& tag);

private:
  flip::Bool mIsEnabled;
  FParameter mAmount;
};

} // namespace vantrel::flip_model
