#include "vantrel/flip_model/FTransientMarkerContainer.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FTransientMarkerContainer::declare()
{
  flip::Class<FTransientMarkerContainer>::declare()
      .name("sorn.TransientMarkerContainer")
      .member<flip::Vector<FTransientMarker>, &FTransientMarkerContainer::mTransientMarkers>("mTransientMarkers");
}

} // namespace vantrel::flip_model
