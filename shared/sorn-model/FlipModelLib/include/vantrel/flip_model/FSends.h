#pragma once

// The sends of a track, one per return track.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FSend.h"

namespace vantrel::flip_model
{

class FSends : public FComponent
{
public:
  static void declare();

  FSends() = default;

private:
  flip::Array<FSend> mSends;
};

} // namespace vantrel::flip_model
