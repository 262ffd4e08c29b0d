#pragma once

// A key, velocity or chain-selector zone with its crossfade range.

#include "flip/Int.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FCrossfadeZone : public flip::Object
{
public:
  static void declare();

  FCrossfadeZone() = default;

private:
  flip::Int mMin;
  flip::Int mMax;
  flip::Int mCrossfadeMin;
  flip::Int mCrossfadeMax;
};

} // namespace vantrel::flip_model
