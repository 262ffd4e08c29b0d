#include "vantrel/flip_model/FCrossfadeZone.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FCrossfadeZone::FCrossfadeZone(int min, int crossfadeMin, int crossfadeMax, int max)
{
  mMin = min;
  mMax = max;
  mCrossfadeMin = crossfadeMin;
  mCrossfadeMax = crossfadeMax;
}

void FCrossfadeZone::validate() const
{
  VANTREL_VALIDATE(mMin <= mMax);
  VANTREL_VALIDATE(mCrossfadeMin <= mCrossfadeMax);
  VANTREL_VALIDATE(mCrossfadeMin >= mMin);
  VANTREL_VALIDATE(mCrossfadeMax <= mMax);
}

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
