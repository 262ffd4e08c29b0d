#include "vantrel/flip_model/FWarpMarkerContainer.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FWarpMarkerContainer::FWarpMarkerContainer(flip::Default&) {}

void FWarpMarkerContainer::declare()
{
  flip::Class<FWarpMarkerContainer>::declare()
      .name("sorn.WarpMarkerContainer")
      .member<flip::Vector<FWarpMarker>, &FWarpMarkerContainer::mWarpMarkers>("mWarpMarkers")
      .member<flip::Float, &FWarpMarkerContainer::mTempoAfterLastMarker>("mTempoAfterLastMarker");
}

} // namespace vantrel::flip_model
