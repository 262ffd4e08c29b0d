#pragma once

// One step of a song's step arrangement.

#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FArrangementStep : public flip::Object
{
public:
  static void declare();

  explicit FArrangementStep(flip::Default& tag);

private:
  flip::Float mLength;
};

} // namespace vantrel::flip_model
