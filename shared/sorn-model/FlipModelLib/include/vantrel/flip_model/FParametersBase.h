#pragma once

// Base of the parameter parts of devices.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"

namespace vantrel::flip_model
{

class FParametersBase : public FComponent
{
public:
  static void declare();

  ~FParametersBase() override = 0;

private:
};

} // namespace vantrel::flip_model
