#pragma once

// Base of the parameter parts with a fixed set of parameters.

#include "flip/Object.h"
#include "vantrel/flip_model/FParametersBase.h"

namespace vantrel::flip_model
{

class FParametersStatic : public FParametersBase
{
public:
  static void declare();

  ~FParametersStatic() override = 0;

private:
};

} // namespace vantrel::flip_model
