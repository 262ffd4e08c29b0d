#pragma once

// Base of the typed parts that tracks, devices and rack chains carry.

#include "flip/Object.h"

namespace vantrel::flip_model
{

class FComponent : public flip::Object
{
public:
  static void declare();

  ~FComponent() override = 0;

private:
};

} // namespace vantrel::flip_model
