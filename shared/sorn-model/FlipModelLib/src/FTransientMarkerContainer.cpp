#include "vantrel/flip_model/FTransientMarkerContainer.h"

#include "CheckedVectorReplace.h"
#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <algorithm>

namespace vantrel::flip_model
{

void FTransientMarkerContainer::replace(std::size_t dstStart, std::size_t dstEnd,
                                        const std::vector<FTransientMarker>& range)
{
  detail::checkedReplace(mTransientMarkers, dstStart, dstEnd, range,
                         [&](const std::vector<FTransientMarker>& markers)
                         {
                           if (dstStart > 0 && !range.empty())
                           {
                             const auto iBeforeDstStart = markers.begin() + std::ptrdiff_t(dstStart - 1);
                             VANTREL_MODEL_REQUIRE(*iBeforeDstStart <= range.front());
                           }
                           VANTREL_MODEL_REQUIRE_TEXT(std::is_sorted(range.begin(), range.end()),
                                                      "is_sorted(begin(range), end(range))");
                           const auto iDstEnd = markers.begin() + std::ptrdiff_t(dstEnd);
                           if (iDstEnd != markers.end() && !range.empty())
                             VANTREL_MODEL_REQUIRE(range.back() <= *iDstEnd);
                         });
}

void FTransientMarkerContainer::declare()
{
  flip::Class<FTransientMarkerContainer>::declare()
      .name("sorn.TransientMarkerContainer")
      .member<flip::Vector<FTransientMarker>, &FTransientMarkerContainer::mTransientMarkers>("mTransientMarkers");
}

} // namespace vantrel::flip_model
