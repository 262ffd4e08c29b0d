#include "vantrel/flip_model/FParametersStatic.h"

#include "flip/Class.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/Traversal.h"

namespace vantrel::flip_model
{

namespace
{
struct StaticParametersCollector
{
  ParametersCache& cache;

  bool enter(flip::Type& value, const TraversalContext& context)
  {
    if (context.isElement() && !context.resident())
      return false;
    if (auto* parameter = dynamic_cast<FParameter*>(&value))
    {
      cache.addParameter(*parameter);
      // A parameter holds no parameters.
      return false;
    }
    return true;
  }
};
} // namespace

FParametersStatic::~FParametersStatic() = default;

void FParametersStatic::ensureStaticParametersCacheFilled() const
{
  if (mCache.isValid())
    return;
  StaticParametersCollector collector{mCache};
  // The walk only reads, but takes values as it finds them.
  traverse(const_cast<FParametersStatic&>(*this), collector, TraversalScope::everything);
  mCache.endFilling();
}

ParametersCache::ConstParameterRange FParametersStatic::parameters() const
{
  ensureStaticParametersCacheFilled();
  return mCache.cparameters();
}

ParametersCache::ParameterRange FParametersStatic::parameters()
{
  ensureStaticParametersCacheFilled();
  return mCache.parameters();
}

const device_definitions::ParameterInfo* FParametersStatic::getParameterInfo(const FParameter&) const
{
  VANTREL_MODEL_ASSERT_FALSE();
}

const device_definitions::ParameterInfo* FParametersStatic::findParameterInfo(const FParameter&) const
{
  return nullptr;
}

void FParametersStatic::declare()
{
  flip::Class<FParametersStatic>::declare().name("sorn.ParametersStatic").inherit<FParametersBase>();
}

} // namespace vantrel::flip_model
