#pragma once

// Base of the parameter parts with a fixed set of parameters, declared as
// members of the subclass (directly or inside nested objects). The range
// holds every parameter found below the set, sorted by id; it is filled once
// and kept, since the members never change identity.
//
// Its parameters are built with their definitions, so the set is never asked
// for one: asking is a failed assertion. A subclass whose parameters ask
// overrides both lookups.

#include "flip/Object.h"
#include "vantrel/flip_model/FParametersBase.h"
#include "vantrel/flip_model/IParameterInfoProvider.h"
#include "vantrel/flip_model/ParametersCache.h"

namespace vantrel::flip_model
{

class FParametersStatic : public FParametersBase, public IParameterInfoProvider
{
public:
  static void declare();

  ~FParametersStatic() override = 0;

  ParametersCache::ConstParameterRange parameters() const override;
  ParametersCache::ParameterRange parameters() override;

  const device_definitions::ParameterInfo* getParameterInfo(const FParameter& parameter) const override;
  // Null: the parameters of this set hold their definitions.
  const device_definitions::ParameterInfo* findParameterInfo(const FParameter& parameter) const override;

private:
  // Collects the parameters below the set; only elements present before and
  // after the pending change count.
  void ensureStaticParametersCacheFilled() const;

  mutable ParametersCache mCache;
};

} // namespace vantrel::flip_model
