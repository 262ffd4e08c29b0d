#pragma once

// The sends of a mixer device: one per return track (a track's mixer) or per
// return chain of its rack (a rack chain's mixer).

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

  // The sends, in the order of the return tracks; iterate with the model's
  // iterators that skip elements removed in the open transaction.
  flip::Array<FSend>& sends() { return mSends; }
  const flip::Array<FSend>& sends() const { return mSends; }

private:
  flip::Array<FSend> mSends;
};

} // namespace vantrel::flip_model
