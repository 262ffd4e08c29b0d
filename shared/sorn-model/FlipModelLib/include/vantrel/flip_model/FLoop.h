#pragma once

// A loop range that can be switched on and off.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FLoop : public flip::Object
{
public:
  static void declare();

  explicit FLoop(flip::Default& tag);

private:
  flip::Float mStart;
  flip::Float mEnd;
  flip::Bool mIsEnabled;
};

} // namespace vantrel::flip_model
