#pragma once

// A key, velocity or chain-selector zone with its crossfade range: the zone
// runs from min to max, fading in from min to crossfadeMin and out from
// crossfadeMax to max. Setters store without checking; validation requires
// min <= crossfadeMin <= crossfadeMax <= max.

#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FCrossfadeZone : public flip::Object, public IValidatable
{
public:
  static void declare();

  // Every value 0.
  FCrossfadeZone() = default;
  FCrossfadeZone(int min, int crossfadeMin, int crossfadeMax, int max);

  int min() const { return static_cast<int>(mMin.value()); }
  int max() const { return static_cast<int>(mMax.value()); }
  int crossfadeMin() const { return static_cast<int>(mCrossfadeMin.value()); }
  int crossfadeMax() const { return static_cast<int>(mCrossfadeMax.value()); }

  void setMin(int value) { mMin = value; }
  void setMax(int value) { mMax = value; }
  void setCrossfadeMin(int value) { mCrossfadeMin = value; }
  void setCrossfadeMax(int value) { mCrossfadeMax = value; }

  flip::Int& minRef() { return mMin; }
  const flip::Int& minRef() const { return mMin; }
  flip::Int& maxRef() { return mMax; }
  const flip::Int& maxRef() const { return mMax; }
  flip::Int& crossfadeMinRef() { return mCrossfadeMin; }
  const flip::Int& crossfadeMinRef() const { return mCrossfadeMin; }
  flip::Int& crossfadeMaxRef() { return mCrossfadeMax; }
  const flip::Int& crossfadeMaxRef() const { return mCrossfadeMax; }

  void validate() const override;

private:
  flip::Int mMin;
  flip::Int mMax;
  flip::Int mCrossfadeMin;
  flip::Int mCrossfadeMax;
};

} // namespace vantrel::flip_model
