#pragma once

// Base of the parameter parts of devices: every set answers with its
// parameters as one range sorted by id, built on first request and kept.

#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/ParametersCache.h"

namespace vantrel::flip_model
{

class FParametersBase : public FComponent
{
public:
  static void declare();

  ~FParametersBase() override = 0;

  virtual ParametersCache::ConstParameterRange parameters() const = 0;
  virtual ParametersCache::ParameterRange parameters() = 0;
};

} // namespace vantrel::flip_model
