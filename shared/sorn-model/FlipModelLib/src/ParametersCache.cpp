#include "vantrel/flip_model/ParametersCache.h"

#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/ModelAssert.h"

#include <algorithm>

namespace vantrel::flip_model
{

void ParametersCache::endFilling()
{
  // std::string compares its characters as unsigned bytes, a prefix first.
  std::sort(mCache.begin(), mCache.end(),
            [](const FParameter* p1, const FParameter* p2) { return p1->id() < p2->id(); });
  VANTREL_MODEL_ASSERT_TEXT(std::adjacent_find(mCache.begin(), mCache.end(),
                                               [](const FParameter* p1, const FParameter* p2)
                                               { return p1->id() == p2->id(); })
                                == mCache.end(),
                            "std::adjacent_find(mCache.begin(), mCache.end(), [](const auto* p1, const auto* p2) { "
                            "return p1->id() == p2->id(); }) == mCache.end()");
}

} // namespace vantrel::flip_model
