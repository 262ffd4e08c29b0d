#include "vantrel/flip_model/FCrossfadeZone.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FCrossfadeZone::declare()
{
  flip::Class<FCrossfadeZone>::declare()
      .name("sorn.CrossfadeZone")
      .member<flip::Int, &FCrossfadeZone::mMin>("mMin")
      .member<flip::Int, &FCrossfadeZone::mMax>("mMax")
      .member<flip::Int, &FCrossfadeZone::mCrossfadeMin>("mCrossfadeMin")
      .member<flip::Int, &FCrossfadeZone::mCrossfadeMax>("mCrossfadeMax");
}

} // namespace vantrel::flip_model
